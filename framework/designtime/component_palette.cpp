/*
 * Holds palette pages in a static list, each page keeping its classes in the order they were first
 * added. Page names are compared with SameText, so a page keeps the spelling it was first
 * registered under. RegisterComponents registers each class for streaming before placing it on the
 * page. PaletteClasses hands back a copy of a page's list.
 */
#include "framework/designtime/component_palette.h"

#include <algorithm>

#include "framework/classes/object.h"
#include "framework/rtl/string_functions.h"

namespace framework {

namespace {

struct TPalettePage {
  std::string Name;
  std::vector<const TClass*> Classes;
};

std::vector<TPalettePage>& Pages() {
  static std::vector<TPalettePage> All;
  return All;
}

TPalettePage* FindPage(std::string_view Name) {
  for (TPalettePage& Page : Pages())
    if (SameText(Page.Name, Name)) return &Page;
  return nullptr;
}

TPalettePage& PageNamed(const std::string& Name) {
  if (TPalettePage* Page = FindPage(Name)) return *Page;
  // emplace_back returns a reference to the new page, so the caller can fill it without a second
  // search.
  return Pages().emplace_back(TPalettePage{Name, {}});
}

}  // namespace

void RegisterComponents(const std::string& Page, std::initializer_list<const TClass*> Classes) {
  TPalettePage& Target = PageNamed(Page);
  for (const TClass* Class : Classes) {
    // RegisterClass runs before the duplicate check, so a class already on the page still goes
    // through it again.
    RegisterClass(*Class);
    if (std::find(Target.Classes.begin(), Target.Classes.end(), Class) == Target.Classes.end())
      Target.Classes.push_back(Class);
  }
}

std::vector<const TClass*> PaletteClasses(std::string_view Page) {
  const TPalettePage* Found = FindPage(Page);
  // An unknown page yields an empty vector rather than raising.
  return Found ? Found->Classes : std::vector<const TClass*>();
}

}  // namespace framework
