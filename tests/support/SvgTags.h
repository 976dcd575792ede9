#pragma once

#include <string>
#include <vector>

// The elements of an SVG (or any XML) document, checked for balance: every element closed in the order it
// was opened, no '<' inside a tag. `error` says what is wrong, empty when nothing is.
struct SvgTags {
    struct Element {
        std::string name;
        std::string tag; // the whole opening tag without its brackets
        // The value of an attribute of the tag; empty when it has none of that name.
        std::string attribute(const std::string& key) const;
    };

    std::string root;
    std::vector<Element> elements; // in document order
    std::string error;

    static SvgTags read(const std::string& svg);
    // The elements whose opening tag starts with `prefix` ("g class=\"bar\"").
    std::vector<Element> starting(const std::string& prefix) const;
};
