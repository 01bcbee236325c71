// The declaration on a view class that binds a view number to the name of its view asset:
//
//   class General_PopupView_V2 : public AnimationView {
//     ...
//     DESCRIBE(General_PopupView_V2, AnimationView, txtTitle, txtMessage)
//     VIEW_INFO(General_PopupView_V2, ViewIdentifier::General_PopupView_V2, "General_PopupView_V2")
//   };
//
// Each class declares itself (a class may carry several declarations), so adding a screen edits no list.
// The view controller gathers the declarations of every class derived from View into its id-to-asset map;
// the first declaration of an id wins.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/Describe.h"
#include "views/framework/ViewIdentifier.h"

class ViewInfoAttribute {
 public:
  ViewInfoAttribute(ViewIdentifier _viewID, std::string _viewAssetPath)
      : viewID(_viewID), viewAssetPath(std::move(_viewAssetPath)) {}
  ViewInfoAttribute(int32_t _viewID_Int, std::string _viewAssetPath)
      : viewID(ViewIdentifier(_viewID_Int)), viewAssetPath(std::move(_viewAssetPath)) {}

  ViewIdentifier ViewID() const { return viewID; }
  const std::string& ViewAssetPath() const { return viewAssetPath; }
  // "ViewIdentifier: <asset>"
  std::string ToString() const { return "ViewIdentifier: " + viewAssetPath; }

 private:
  ViewIdentifier viewID;
  std::string viewAssetPath;
};

struct ViewDeclaration {
  const engine::TypeInfo* type;
  ViewInfoAttribute info;
};

// Every declaration made so far, in the order the classes made them.
const std::vector<ViewDeclaration>& AllViewDeclarations();
bool DeclareView(const engine::TypeInfo& type, ViewInfoAttribute info);
// The declarations attached to exactly this class (none: empty).
std::vector<ViewInfoAttribute> ViewInfoOf(const engine::TypeInfo& type);

#define KX_VIEW_CONCAT_(a, b) a##b
#define KX_VIEW_CONCAT(a, b) KX_VIEW_CONCAT_(a, b)
// After DESCRIBE: binds `id` to the asset name `asset` for this class.
#define VIEW_INFO(Class, id, asset)                                   \
  static inline const bool KX_VIEW_CONCAT(kxViewInfo_, __COUNTER__) = \
      ::DeclareView(Class::StaticType(), ::ViewInfoAttribute(static_cast<int32_t>(id), asset));
