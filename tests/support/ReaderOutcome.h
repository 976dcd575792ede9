#pragma once

#include <string>

// What a reader of outside data made of one input: accepted it, or refused it with its own reason; and
// the first promise about accepted or refused inputs that it broke, if any.
struct ReaderOutcome {
    std::string refusal; // the reader's reason (console message or error text); empty when accepted
    std::string broken;  // empty when every promise holds

    bool accepted() const { return refusal.empty(); }
};
