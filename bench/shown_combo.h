#pragma once

#include <string>
#include <vector>

#include "tarvex.h"

// The entries as an application hands them over: a string list filled in one update.
inline void FillList(framework::TStringList& Items, const std::vector<std::string>& List) {
  Items.BeginUpdate();
  for (const std::string& S : List) Items.Add(S);
  Items.EndUpdate();
}

// A shown form with a focused strict combo over the items, its index already built by a first
// typed character.
template <class Combo>
Combo* ShowCombo(const framework::TStrings& Items) {
  using namespace framework;
  input::Reset();
  InitApplication();
  auto* Form = new TForm(Application);
  Form->SetBounds(0, 0, 300, 200);
  auto* C = new Combo(Form);
  C->SetParent(Form);
  C->SetBounds(10, 10, 200, 24);
  C->SetItems(&Items);
  Form->Show();
  C->SetFocus();
  input::TypeText(Items.Strings(0).substr(0, 1));
  return C;
}

template <class Combo>
Combo* ShowCombo(const std::vector<std::string>& List) {
  framework::TStringList Items;
  FillList(Items, List);
  return ShowCombo<Combo>(Items);
}
