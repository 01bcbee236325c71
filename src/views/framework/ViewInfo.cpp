/*
 * Keeps view declarations in one list that is built on first use, so classes declaring themselves
 * during static initialization never reach it too early.
 */
#include "views/framework/ViewInfo.h"

namespace {

std::vector<ViewDeclaration>& Declarations() {
  static std::vector<ViewDeclaration> declarations;
  return declarations;
}

}  // namespace

const std::vector<ViewDeclaration>& AllViewDeclarations() {
  return Declarations();
}

bool DeclareView(const engine::TypeInfo& type, ViewInfoAttribute info) {
  Declarations().push_back({&type, std::move(info)});
  return true;
}

std::vector<ViewInfoAttribute> ViewInfoOf(const engine::TypeInfo& type) {
  std::vector<ViewInfoAttribute> found;
  for (const ViewDeclaration& declaration : Declarations()) {
    // Compares addresses, so a base class's declarations are not included.
    if (declaration.type == &type) found.push_back(declaration.info);
  }
  return found;
}
