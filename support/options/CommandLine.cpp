#include "CommandLine.h"

#include "options/ProgramArguments.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ostream>
#include <sstream>

namespace {

// " --name VALUE" in brackets for an option, the bare name for a required argument.
std::string synopsisOf(const CLI::Option& option)
{
    const std::string name = option.get_name();
    std::string text = name;
    if (!option.get_type_name().empty() && !option.get_positional())
        text += " " + option.get_type_name();
    if (!option.get_required())
        text = "[" + text + "]";
    if (option.get_multi_option_policy() == CLI::MultiOptionPolicy::TakeAll && !option.get_positional())
        text += "...";
    return text;
}

// The command and its arguments first, then its options in the order they were added, then the tool's --help.
// An option in no group is read but not offered (CLI11's help hides it too).
std::string synopsisLine(const CLI::App& app, const std::string& command)
{
    std::string line = command;
    const CLI::Option* help = app.get_help_ptr();
    for (const CLI::Option* option : app.get_options([](const CLI::Option* o) { return o->get_positional(); }))
        line += " " + synopsisOf(*option);
    for (const CLI::Option* option : app.get_options([help](const CLI::Option* o) {
             return !o->get_positional() && o != help && !o->get_group().empty();
         }))
        line += " " + synopsisOf(*option);
    if (help != nullptr && app.get_parent() == nullptr)
        line += " [--help]";
    return line;
}

std::vector<const CLI::App*> namedSubcommands(const CLI::App& app)
{
    return app.get_subcommands([](const CLI::App* sub) { return !sub->get_name().empty(); });
}

bool isFlag(const CLI::App& app, const std::string& name)
{
    const CLI::Option* option = app.get_option_no_throw(name);
    if (option != nullptr)
        return option->get_expected_max() == 0;
    for (const CLI::App* sub : namedSubcommands(app))
        if (isFlag(*sub, name))
            return true;
    return false;
}

// CLI11 lets a flag take a value that means true ("--flag=1"); a flag of these tools takes none at all.
std::string flagGivenAValue(const CLI::App& app, const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        if (argument == "--")
            break;
        const std::size_t equals = argument.find('=');
        if (argument.rfind("--", 0) == 0 && equals != std::string::npos && isFlag(app, argument.substr(0, equals)))
            return argument.substr(0, equals) + " takes no value";
    }
    return "";
}

// The first of the arguments left over, in the order given: CLI11 lists them in an order of its own.
std::string firstLeftOver(const std::vector<std::string>& arguments, const std::vector<std::string>& leftOver)
{
    for (const std::string& argument : arguments)
        if (std::find(leftOver.begin(), leftOver.end(), argument) != leftOver.end())
            return argument;
    return leftOver.front();
}

// CLI11's own message, except for arguments that no option or subcommand took: the first of them is named.
std::string describe(const CLI::App& app, const CLI::ParseError& error, const std::vector<std::string>& arguments)
{
    const std::vector<std::string> leftOver = app.remaining(true);
    const bool unexpected = dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr ||
                            dynamic_cast<const CLI::RequiredError*>(&error) != nullptr;
    if (!unexpected || leftOver.empty())
        return error.what();
    const std::string first = firstLeftOver(arguments, leftOver);
    return (first.rfind('-', 0) == 0 ? "unknown or misplaced option " : "unexpected argument ") + first;
}

} // namespace

CommandLine::CommandLine(std::string tool, std::string description)
    : tool_(std::move(tool)), app_(std::make_unique<CLI::App>(std::move(description), tool_))
{
    app_->set_help_flag("-h,--help", "print this help and exit");
    // On Windows CLI11 would read "/name" as an option; here it is a path, as everywhere else. Subcommands
    // take the setting from the tool when they are added.
    app_->allow_windows_style_options(false);
}

CommandLine::Outcome CommandLine::read(const std::vector<std::string>& arguments)
{
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    error_ = flagGivenAValue(*app_, arguments);
    if (!error_.empty())
        return Outcome::Refused;
    try {
        app_->parse(reversed);
        return Outcome::Run;
    } catch (const CLI::CallForHelp&) {
        return Outcome::Help;
    } catch (const CLI::CallForAllHelp&) {
        return Outcome::Help;
    } catch (const CLI::ParseError& e) {
        error_ = describe(*app_, e, arguments);
        return Outcome::Refused;
    }
}

CommandLine::Outcome CommandLine::refuse(std::string error)
{
    error_ = std::move(error);
    return Outcome::Refused;
}

CommandLine::Outcome CommandLine::read(int argc, char** argv)
{
    return read(programArguments(argc, argv));
}

std::string CommandLine::usage() const
{
    std::vector<std::string> lines;
    const std::vector<const CLI::App*> subcommands = namedSubcommands(*app_);
    // The tool's own line unless all it does is through its subcommands.
    const CLI::Option* help = app_->get_help_ptr();
    if (subcommands.empty() || !app_->get_options([help](const CLI::Option* o) { return o != help; }).empty())
        lines.push_back(synopsisLine(*app_, tool_));
    for (const CLI::App* sub : subcommands)
        lines.push_back(synopsisLine(*sub, tool_ + " " + sub->get_name()));
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? "usage: " : "       ") + lines[i] + "\n";
    return text;
}

std::string CommandLine::help() const
{
    const CLI::App* shown = app_.get();
    for (const CLI::App* sub : namedSubcommands(*app_))
        if (sub->parsed())
            shown = sub;
    const CLI::Formatter formatter;
    std::ostringstream text;
    if (shown == app_.get())
        text << usage();
    else
        text << "usage: " << synopsisLine(*shown, tool_ + " " + shown->get_name()) << "\n";
    text << "\n" << shown->get_description() << "\n"
         << formatter.make_positionals(shown) << formatter.make_groups(shown, CLI::AppFormatMode::Normal)
         << formatter.make_subcommands(shown, CLI::AppFormatMode::Normal) << formatter.make_footer(shown);
    return text.str();
}

int CommandLine::stop(Outcome outcome, std::ostream& out, std::ostream& err) const
{
    if (outcome == Outcome::Help) {
        out << help() << std::flush;
        return 0;
    }
    err << tool_ << ": " << error_ << "\n" << usage() << std::flush;
    return 2;
}

CLI::Option* CommandLine::value(CLI::App& app, const std::string& name, const std::string& valueName,
                                const std::string& help, const std::string& expected,
                                std::function<bool(const std::string&)> take)
{
    CLI::Option* option = app.add_option(
        name,
        [name, expected, take](const CLI::results_t& results) {
            for (const std::string& text : results)
                if (!take(text))
                    throw CLI::ValidationError("bad value '" + text + "' for " + name + ": expected " + expected);
            return true;
        },
        help);
    // Given twice, the last value counts, as with most tools' options.
    option->type_name(valueName)->expected(1)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    return option;
}

CLI::Option* CommandLine::number(CLI::App& app, const std::string& name, int& field, long low, long high,
                                 const std::string& help)
{
    const std::string expected = "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    return value(app, name, "N", help + " (default " + std::to_string(field) + ")", expected,
                 [&field, low, high](const std::string& text) {
                     const std::optional<long> number = wholeNumber(text, low, high);
                     if (number)
                         field = static_cast<int>(*number);
                     return number.has_value();
                 });
}

CLI::Option* CommandLine::flag(CLI::App& app, const std::string& name, bool& field, const std::string& help)
{
    return app.add_flag(name, field, help);
}

std::optional<long> CommandLine::wholeNumber(const std::string& text, long low, long high)
{
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (errno != 0 || value < low || value > high)
        return std::nullopt;
    return value;
}

std::vector<std::string> CommandLine::commaList(const std::string& text)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return items;
        start = comma + 1;
    }
}
