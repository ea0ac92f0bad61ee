// Checks shared by table-driven tests: input-to-output tables, errors of an exact class and
// text, and the fixture files.
#pragma once

#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace tarvo::test {

// The bytes of a file in tests/fixtures.
inline std::string Fixture(const std::string& name) {
    return ReadFileBytes(std::string(TARVO_FIXTURES_DIR) + "/" + name);
}

// Runs Check (the bytes of an input to a finding, empty for none) over every input kept in
// tests/fixtures/fuzz-regressions/Target, naming any that gives a finding.
template <class Check> void ExpectKeptFuzzInputsPass(const std::string& target, Check check) {
    const std::string folder = std::string(TARVO_FIXTURES_DIR) + "/fuzz-regressions/" + target;
    const std::vector<std::string> names = FilesIn(folder);
    ASSERT_FALSE(names.empty()) << "no inputs in " << folder;
    for (const std::string& name : names)
        EXPECT_EQ(check(ReadFileBytes(folder + "/" + name)), "") << name;
}

// One input and what it must give.
struct TMapping {
    std::string_view Input;
    std::string_view Output;
};

// Checks Function against each mapping, naming the input of any that fails.
template <class Function>
void ExpectMappings(Function function, std::initializer_list<TMapping> mappings) {
    for (const TMapping& m : mappings)
        EXPECT_EQ(function(m.Input), m.Output) << "input: \"" << m.Input << "\"";
}

// Runs Function and expects an error of exactly the class E with the text Message.
template <class E, class Function> void ExpectError(Function function, std::string_view message) {
    try {
        function();
        ADD_FAILURE() << "no error, expected \"" << message << "\"";
    } catch (const E& e) {
        EXPECT_EQ(typeid(e), typeid(E)) << e.Message();
        EXPECT_EQ(e.Message(), message);
    }
}

} // namespace tarvo::test
