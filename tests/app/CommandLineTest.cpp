#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

app::ParseResult Parse(std::vector<std::string> args) {
    return app::ParseCommandLine(args);
}

// Each option with a value reads it from the next word or after an equals sign, the two forms alike.
TEST(CommandLineTest, AValueFollowsAsTheNextWordOrAfterAnEqualsSign) {
    struct Case {
        std::vector<std::string> args;
        std::string dataDir, script, locale, clock;
        std::uint64_t seed;
        int width, height;
    } cases[] = {
        {{"--data-dir", "/d", "--seed", "7", "--script", "s.txt", "--size", "720x1280"},
         "/d",
         "s.txt",
         "",
         "",
         7,
         720,
         1280},
        {{"--data-dir=/d", "--seed=7", "--script=s.txt", "--size=720x1280"},
         "/d",
         "s.txt",
         "",
         "",
         7,
         720,
         1280},
        // Only the first equals sign splits: the rest belongs to the value.
        {{"--script=a=b.txt", "--locale=ru_RU", "--clock=2026-12-23T10:00:00", "--seed=1"},
         "",
         "a=b.txt",
         "ru_RU",
         "2026-12-23T10:00:00",
         1,
         540,
         960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const app::ParseResult r = Parse(c.args);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.dataDir, c.dataDir);
        EXPECT_EQ(r.options.script, c.script);
        EXPECT_EQ(r.options.locale, c.locale);
        EXPECT_EQ(r.options.clock, c.clock);
        EXPECT_EQ(r.options.seed, c.seed);
        EXPECT_EQ(r.options.width, c.width);
        EXPECT_EQ(r.options.height, c.height);
        EXPECT_TRUE(r.options.headless); // a script alone runs headless
    }
}

// A mistake in either form is named; a switch given a value is one too, rather than a value silently dropped.
TEST(CommandLineTest, MistakesInEitherFormAreNamed) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--data-dir="}, "--data-dir needs a folder name, not an empty text"},
        {{"--seed=x"}, "--seed takes a whole number, not \"x\""},
        {{"--seed="}, "--seed takes a whole number, not \"\""},
        {{"--headless=yes", "--script", "s"}, "--headless takes no value"},
        {{"--version=2"}, "--version takes no value"},
        {{"--colour=red"}, "unknown option \"--colour\""},
        {{"--seed"}, "--seed needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        EXPECT_EQ(Parse(c.args).error, c.error);
    }
}

TEST(CommandLineTest, VersionNeedsNothingElseAndIsADottedNumber) {
    const app::ParseResult r = Parse({"--version", "--headless"});
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.options.version);
    const std::string version = app::Version();
    EXPECT_NE(version.find('.'), std::string::npos) << version;
    EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << version;
}

} // namespace
