#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A tool's command line, read by CLI11 into the options the tool adds to app() and its subcommands. Reading
// never exits and lets no exception out: a bad command line becomes one line naming what is wrong, and the
// synopsis and the help are generated from the options themselves.
class CommandLine {
public:
    enum class Outcome { Run, Help, Refused };

    // `tool` names the program in messages and in the synopsis.
    CommandLine(std::string tool, std::string description);

    CLI::App& app() { return *app_; }

    // Reads the arguments after the program name, in UTF-8: main's own, through programArguments().
    Outcome read(const std::vector<std::string>& arguments);
    Outcome read(int argc, char** argv);
    // A command line that CLI11 took but the tool does not, for a reason in one line: the outcome is Refused.
    Outcome refuse(std::string error);
    // After Refused: what was wrong, in one line without the tool's name.
    const std::string& error() const { return error_; }

    // "usage: TOOL [--option VALUE]... FILE", one line per subcommand when there are any.
    std::string usage() const;
    // The synopsis, the description and every option with its default; of the subcommand given, if one was.
    std::string help() const;
    // Where a tool stops when the outcome is not Run: the help on `out` and status 0, or "TOOL: error" and
    // the synopsis on `err` and status 2.
    int stop(Outcome outcome, std::ostream& out, std::ostream& err) const;

    // An option (or, with a name without dashes, a positional argument) whose every value goes to `take`,
    // in the order given; a value it returns false for refuses the command line with
    // "bad value 'TEXT' for NAME: expected EXPECTED".
    static CLI::Option* value(CLI::App& app, const std::string& name, const std::string& valueName,
                              const std::string& help, const std::string& expected,
                              std::function<bool(const std::string&)> take);
    // A whole number from `low` to `high` into `field`; the field's value is the default shown in the help.
    static CLI::Option* number(CLI::App& app, const std::string& name, int& field, long low, long high,
                               const std::string& help);
    // A flag, which takes no value: not even --flag=1.
    static CLI::Option* flag(CLI::App& app, const std::string& name, bool& field, const std::string& help);

    // A whole decimal number in [low, high]: digits only, no sign, blanks or trailing characters.
    static std::optional<long> wholeNumber(const std::string& text, long low, long high);
    // The items between commas, empty ones included: "1,,3," has four.
    static std::vector<std::string> commaList(const std::string& text);

private:
    std::string tool_;
    std::unique_ptr<CLI::App> app_;
    std::string error_;
};
