// Bounded parsing of outside JSON: nesting past the bound is refused while it is read (a document
// 200,000 deep is refused at its 65th level, never built), everything else parses as the library
// parses it.
#include <gtest/gtest.h>

#include <string>

#include "engine/util/JsonDepth.h"

namespace {
std::string Nested(int depth, char open, char close, const std::string& inner = "1") {
    std::string text;
    for (int k = 0; k < depth; ++k) text += open == '{' ? std::string("{\"a\":") : std::string(1, open);
    text += inner;
    for (int k = 0; k < depth; ++k) text += close;
    return text;
}

TEST(JsonDepthTest, RefusesNestingPastTheBoundAndParsesTheRestAsTheLibrary) {
    const struct {
        const char* name;
        std::string text;
        bool isParsed;
        const char* errorPart;
    } cases[] = {
        {"64 lists", Nested(64, '[', ']'), true, ""},
        {"64 objects", Nested(64, '{', '}'), true, ""},
        {"65 lists", Nested(65, '[', ']'), false, "nested deeper than 64 levels"},
        {"65 objects", Nested(65, '{', '}'), false, "nested deeper than 64 levels"},
        {"200,000 lists", Nested(200000, '[', ']'), false, "nested deeper than 64 levels"},
        {"200,000 lists, never closed", std::string(200000, '['), false, "nested deeper than 64 levels"},
        {"a reply's data 120,000 deep", "{\"code\":1,\"data\":" + Nested(120000, '[', ']') + "}", false,
         "nested deeper"},
        {"malformed", "{\"code\": ", false, "parse error"},
        {"trailing bytes", "{\"code\": 1} x", false, "parse error"},
        {"empty", "", false, "parse error"},
        {"plain value", "\"text\"", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const nlohmann::json document = JsonDepth::Parse(c.text, &error);
        EXPECT_EQ(!document.is_discarded(), c.isParsed) << error;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        if (c.isParsed) {
            EXPECT_EQ(document, nlohmann::json::parse(c.text));
        }
        const nlohmann::ordered_json ordered = JsonDepth::ParseOrdered(c.text);
        EXPECT_EQ(!ordered.is_discarded(), c.isParsed);
    }
}

TEST(JsonDepthTest, KeepsMemberOrderAndTakesAnotherBound) {
    const nlohmann::ordered_json ordered = JsonDepth::ParseOrdered(R"({"b": 1, "a": [2, 3]})");
    ASSERT_TRUE(ordered.is_object());
    EXPECT_EQ(ordered.begin().key(), "b");
    EXPECT_EQ(ordered.dump(), R"({"b":1,"a":[2,3]})");
    EXPECT_FALSE(JsonDepth::Parse("[[1]]", nullptr, 2).is_discarded());
    EXPECT_TRUE(JsonDepth::Parse("[[[1]]]", nullptr, 2).is_discarded());
}
}  // namespace
