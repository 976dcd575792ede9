/*
 * Checks CommandLine from its parts up to whole command lines. Tables cover number parsing and
 * accepted or refused lines; single tests cover lists, repeated options, the synopsis, the help
 * and the exit status. The tests of whole lines build a new Verbs for each line they read, since
 * reading stores values in its fields. Messages and synopses are compared as exact text, so a
 * change of wording has to be made here too.
 */
#include "options/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// `low` and `high` both belong to the range: "9" is taken from 0 to 9. An empty `value` means the
// text is refused.
struct NumberCase {
    const char* text;
    long low;
    long high;
    std::optional<long> value;
};

// GoogleTest finds this by argument-dependent lookup and prints it with a failure; the quotes make
// cases such as "" and " 1" visible.
void PrintTo(const NumberCase& c, std::ostream* out)
{
    *out << "'" << c.text << "'";
}

class WholeNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(WholeNumber, TakesDigitsOnlyWithinTheRange)
{
    EXPECT_EQ(CommandLine::wholeNumber(GetParam().text, GetParam().low, GetParam().high), GetParam().value);
}

// Several refused texts would fit their range as numbers, so the spelling alone must refuse them:
// "-1" lies within -5 to 9, and "1e3" within 0 to 9999. "010" is ten, not octal eight. The cases
// have no name generator, as texts like "+1" are not valid test names.
INSTANTIATE_TEST_SUITE_P(
    Table, WholeNumber,
    testing::Values(NumberCase{"0", 0, 9, 0}, NumberCase{"9", 0, 9, 9}, NumberCase{"010", 0, 99, 10},
                    NumberCase{"10", 0, 9, std::nullopt}, NumberCase{"5", 6, 9, std::nullopt},
                    NumberCase{"", 0, 9, std::nullopt}, NumberCase{"+1", 0, 9, std::nullopt},
                    NumberCase{"-1", -5, 9, std::nullopt}, NumberCase{" 1", 0, 9, std::nullopt},
                    NumberCase{"1 ", 0, 9, std::nullopt}, NumberCase{"0x1", 0, 9, std::nullopt},
                    NumberCase{"1e3", 0, 9999, std::nullopt}, NumberCase{"2147483647", 0, 2147483647L, 2147483647L},
                    // Beyond a 32-bit long, as on Windows, and beyond ten digits.
                    NumberCase{"2147483648", 0, 2147483647L, std::nullopt},
                    NumberCase{"99999999999", 0, 2147483647L, std::nullopt}));

TEST(CommandLine, ACommaListKeepsItsEmptyItems)
{
    EXPECT_EQ(CommandLine::commaList("1,,3,"), (std::vector<std::string>{"1", "", "3", ""}));
    // There is one item more than there are commas, so empty text is a single empty item and not
    // an empty list.
    EXPECT_EQ(CommandLine::commaList(""), std::vector<std::string>{""});
    EXPECT_EQ(CommandLine::commaList("indexed"), std::vector<std::string>{"indexed"});
}

// A tool of two verbs, each with a file and an option of its own.
struct Verbs {
    std::string file;
    bool flag = false;
    int count = 1;
    CommandLine line{"tool", "Does two things."};

    // The options are bound to this object's own fields, so a Verbs has to stay where it was
    // built: a copy's parser would still write to the first object. Both verbs share `file`, which
    // works because only one verb is taken per line.
    Verbs()
    {
        CLI::App& app = line.app();
        app.require_subcommand(1);
        CLI::App& one = *app.add_subcommand("one", "the first");
        // The empty type name keeps CLI11's own type label from appearing beside FILE.
        one.add_option("FILE", file, "a file")->required()->type_name("");
        CommandLine::flag(one, "--flag", flag, "a flag");
        CLI::App& two = *app.add_subcommand("two", "the second");
        two.add_option("FILE", file, "a file")->required()->type_name("");
        CommandLine::number(two, "--count", count, 1, 9, "a count");
    }
};

// `name` becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. `error` is empty for the outcomes Run and Help.
struct VerbCase {
    const char* name;
    std::vector<std::string> arguments;
    CommandLine::Outcome outcome;
    const char* error;
};

void PrintTo(const VerbCase& c, std::ostream* out)
{
    *out << c.name;
}

class VerbLines : public testing::TestWithParam<VerbCase> {};

TEST_P(VerbLines, AreTakenOrRefusedInOneLine)
{
    Verbs verbs;
    EXPECT_EQ(verbs.line.read(GetParam().arguments), GetParam().outcome);
    EXPECT_EQ(verbs.line.error(), GetParam().error);
}

using Outcome = CommandLine::Outcome;

INSTANTIATE_TEST_SUITE_P(
    Table, VerbLines,
    testing::Values(
        VerbCase{"Taken", {"two", "f", "--count", "3"}, Outcome::Run, ""},
        // A path from the root is a file on every system, not an option written the Windows way.
        VerbCase{"PathFromTheRoot", {"one", "/data/castles.dmo"}, Outcome::Run, ""},
        VerbCase{"OptionOfTheOtherVerb", {"one", "f", "--count", "3"}, Outcome::Refused,
                 "unknown or misplaced option --count"},
        VerbCase{"UnknownVerb", {"three", "f"}, Outcome::Refused, "unexpected argument three"},
        VerbCase{"SecondFile", {"one", "f", "g"}, Outcome::Refused, "unexpected argument g"},
        VerbCase{"NoVerb", {}, Outcome::Refused, "A subcommand is required"},
        VerbCase{"NoFile", {"two"}, Outcome::Refused, "FILE is required"},
        VerbCase{"FlagGivenAValue", {"one", "f", "--flag=1"}, Outcome::Refused, "--flag takes no value"},
        VerbCase{"BadValue", {"two", "f", "--count", "10"}, Outcome::Refused,
                 "bad value '10' for --count: expected a whole number from 1 to 9"},
        VerbCase{"MissingValue", {"two", "f", "--count"}, Outcome::Refused, "--count: 1 required N missing"},
        VerbCase{"HelpOfAVerb", {"two", "--help"}, Outcome::Help, ""}),
    [](const testing::TestParamInfo<VerbCase>& info) { return std::string(info.param.name); });

TEST(CommandLine, ReadsValuesAndTheLastOfARepeatedOption)
{
    Verbs verbs;
    // Both spellings of a value, --count=4 and --count 7, are mixed around the file; the later one
    // wins, giving 7.
    ASSERT_EQ(verbs.line.read({"two", "--count=4", "f", "--count", "7"}), Outcome::Run) << verbs.line.error();
    EXPECT_EQ(verbs.file, "f");
    EXPECT_EQ(verbs.count, 7);
}

TEST(CommandLine, TheSynopsisHasALinePerVerbAndTheHelpIsThatOfTheVerbGiven)
{
    Verbs verbs;
    // The synopsis is available before any line has been read, and lists both verbs.
    EXPECT_EQ(verbs.line.usage(), "usage: tool one FILE [--flag]\n"
                                  "       tool two FILE [--count N]\n");
    ASSERT_EQ(verbs.line.read({"two", "--help"}), Outcome::Help);
    const std::string help = verbs.line.help();
    // rfind with position 0 matches only at the start, so the help must open with this verb's
    // synopsis and description.
    EXPECT_EQ(help.rfind("usage: tool two FILE [--count N]\n\nthe second\n", 0), 0u) << help;
    EXPECT_NE(help.find("--count N"), std::string::npos) << help;
    EXPECT_NE(help.find("a count (default 1)"), std::string::npos) << help;
    EXPECT_EQ(help.find("--flag"), std::string::npos) << "the other verb's option: " << help;
}

// An option in no group (one the system cannot serve, say) is still read, so that the tool can refuse it in
// words of its own, but neither the synopsis nor the help offers it.
TEST(CommandLine, AnOptionInNoGroupIsReadButNotOffered)
{
    // The first line runs the verb and the second asks for its help, so each branch below is taken
    // once.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"one", "f", "--hidden"}, std::vector<std::string>{"one", "--help"}}) {
        Verbs verbs;
        bool hidden = false;
        // The option is added after Verbs is built but before the line is read; an empty group
        // name is CLI11's way to hide it from help.
        CommandLine::flag(*verbs.line.app().get_subcommand("one"), "--hidden", hidden, "not offered")->group("");
        EXPECT_EQ(verbs.line.usage(), "usage: tool one FILE [--flag]\n"
                                      "       tool two FILE [--count N]\n");
        const Outcome outcome = verbs.line.read(arguments);
        if (outcome == Outcome::Help) {
            EXPECT_EQ(verbs.line.help().find("hidden"), std::string::npos) << verbs.line.help();
            EXPECT_EQ(verbs.line.help().find("not offered"), std::string::npos) << verbs.line.help();
        } else {
            EXPECT_EQ(outcome, Outcome::Run) << verbs.line.error();
            EXPECT_TRUE(hidden);
        }
    }
}

TEST(CommandLine, StopsWithTheHelpOrTheErrorAndTheSynopsis)
{
    std::ostringstream out;
    std::ostringstream err;
    Verbs refused;
    // A refusal returns 2 and writes only to `err`; help returns 0 and goes to `out`.
    EXPECT_EQ(refused.line.stop(refused.line.read({"one"}), out, err), 2);
    EXPECT_EQ(err.str(), "tool: FILE is required\n" + refused.line.usage());
    EXPECT_EQ(out.str(), "");
    Verbs helped;
    // Help is accepted without a verb, although a verb is otherwise required. `out` was still
    // empty until here, so it must now hold exactly the help text.
    EXPECT_EQ(helped.line.stop(helped.line.read({"--help"}), out, err), 0);
    EXPECT_EQ(out.str(), helped.line.help());
}

} // namespace
