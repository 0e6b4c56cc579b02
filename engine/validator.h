#pragma once
// Checks the layouts against what the classes address: every instance, frame and
// label a class asks for, every symbol an instance names, every art file.
#include <string>
#include <vector>

#include "engine/class_registry.h"
#include "engine/symbol.h"

namespace ke {

// One line per problem: "FILE: symbol S: instance I: what is wrong". Empty when all is well.
std::vector<std::string> validateLayouts(const Library& library, const ClassRegistry& classes);

}  // namespace ke
