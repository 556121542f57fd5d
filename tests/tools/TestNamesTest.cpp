#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// A parameterised case reads as what it tries, in listings, ctest names and failure messages, not as the
// bytes of its parameter or a bare index.
TEST(TestNamesTest, ParameterisedCasesHaveReadableNamesAndValues) {
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo& info = *suite.GetTestInfo(t);
            if (!info.value_param()) continue;
            const std::string name = std::string(suite.name()) + "." + info.name();
            const std::string value = info.value_param();
            EXPECT_EQ(value.find("-byte object"), std::string::npos) << name << " prints as " << value;
            const std::string last = name.substr(name.rfind('/') + 1);
            bool index = !last.empty();
            for (char c : last)
                index = index && std::isdigit(static_cast<unsigned char>(c));
            EXPECT_FALSE(index) << name << " is named by its index only";
        }
    }
}

} // namespace
