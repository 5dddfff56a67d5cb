#pragma once
// Template fields the battle screens share; included by the .cpp files that register them.

#include "game/core/TemplateFields.h"

namespace Framework::Stages {

// A list of handles as a template field: paths from the template's root, pointed into each copy.
using Framework::HandleListField;

}  // namespace Framework::Stages
