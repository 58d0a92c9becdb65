#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tarvex.h"

namespace tarvex::test {
namespace {

// The scan the index stands for: entries in list order, the first with the most shared leading
// characters, letters a to z compared upper-cased.
int Scan(const std::vector<std::string>& Entries, const std::string& Text, int& Best) {
  const auto Up = [](char C) { return C >= 'a' && C <= 'z' ? char(C - 'a' + 'A') : C; };
  int Found = 0;
  Best = 0;
  for (size_t I = 0; I < Entries.size(); ++I) {
    size_t Count = 0;
    while (Count < Entries[I].size() && Count < Text.size() &&
           Up(Entries[I][Count]) == Up(Text[Count]))
      ++Count;
    if (int(Count) > Best) {
      Best = int(Count);
      Found = int(I);
    }
  }
  return Entries.empty() ? -1 : Found;
}

TEST(PrefixIndex, FindsTheFirstEntryWithTheLongestSharedPrefix) {
  const std::vector<std::string> Entries{"Germany", "gabon",  "Ghana",      "",
                                         "GERMANY", "Greece", "\xC4gypten", "ghana"};
  const TPrefixIndex Index(Entries);
  const struct {
    const char* Text;
    int Found, Length;
  } Cases[] = {
      {"ger", 0, 3},   {"GERMANYX", 0, 7}, {"gh", 2, 2},       {"G", 0, 1},
      {"gr", 5, 2},    {"x", 0, 0},        {"", 0, 0},         {"\xC4g", 6, 2},
      {"\xE4g", 0, 0}, {"gabonese", 1, 5}, {"ghanaian", 2, 5},
  };
  for (const auto& Case : Cases) {
    int Length = -1;
    EXPECT_EQ(Index.Find(Case.Text, Length), Case.Found) << Case.Text;
    EXPECT_EQ(Length, Case.Length) << Case.Text;
  }
  int Length = -1;
  EXPECT_EQ(TPrefixIndex().Find("a", Length), -1);
  EXPECT_EQ(Length, 0);
}

// Random words over a small alphabet (letters in both cases, bytes above 127 and 0, a space),
// half of them after a shared stem longer than eight bytes.
struct TRandomWords {
  std::mt19937 Random;
  std::string Stem;

  std::string Word(int Most) {
    static const std::string Alphabet("abAB \xE4\xC4-z\xFF\0", 11);
    std::string S(Random() % unsigned(Most + 1), ' ');
    for (char& C : S) C = Alphabet[Random() % Alphabet.size()];
    return S;
  }
  std::string Entry() { return Random() % 2 ? Stem + Word(6) : Word(4); }
};

void ExpectScanAnswers(const TPrefixIndex& Index, const std::vector<std::string>& Entries,
                       const std::string& Text) {
  int Expected = 0, Length = 0;
  const int Want = Scan(Entries, Text, Expected);
  ASSERT_EQ(Index.Find(Text, Length), Want) << "'" << Text << "'";
  ASSERT_EQ(Length, Expected) << "'" << Text << "'";
}

// Many random lists (repeated entries, empty ones, long entries sharing a stem) and texts, each
// answered by the index exactly as by the scan.
TEST(PrefixIndex, AgreesWithTheScanOnRandomListsAndTexts) {
  TRandomWords Words{std::mt19937(7), {}};
  for (int List = 0; List < 300; ++List) {
    Words.Stem = List % 2 ? Words.Word(12) : std::string();
    std::vector<std::string> Entries(1 + Words.Random() % 40);
    for (std::string& E : Entries) E = Words.Random() % 5 ? Words.Entry() : Entries.front();
    const TPrefixIndex Index(Entries);
    for (int Text = 0; Text < 30; ++Text) ExpectScanAnswers(Index, Entries, Words.Entry());
  }
}

// A list and the index following it as the combo's index follows its list box: built again
// when it let go. The index reads the list in place, so the two stay where they are made.
struct TFollowedList {
  std::vector<std::string> Entries;
  TPrefixIndex Index{Entries};

  int Count() const { return int(Entries.size()); }
  void Clear() {
    Entries.clear();
    Index.Clear();
  }
  void Insert(int Place, const std::string& Entry) {
    Entries.insert(Entries.begin() + Place, Entry);
    Index.Insert(Place, Entry);
  }
  void Erase(int Place) {
    Index.Erase(Place, Entries[size_t(Place)]);
    Entries.erase(Entries.begin() + Place);
  }
  void Check(const std::string& Text) {
    if (!Index.Built()) Index = TPrefixIndex(Entries);
    ASSERT_EQ(Index.Count(), Count());
    ExpectScanAnswers(Index, Entries, Text);
  }
};

// Lists changed at random as a combo's list is, in runs of one kind: single adds, inserts and
// deletes anywhere; many inserts at one place, until labels there are spaced anew; an entry added
// and the one before it deleted, over and over, so that the last labels drift ever further up; many
// changes with no search between; clears. After each change of a run (after a whole run with no
// search) the index answers a random text exactly as the scan of the list does.
TEST(PrefixIndex, FollowsAddsInsertsDeletesAndClearsAsTheScanSees) {
  TRandomWords Words{std::mt19937(11), {}};
  for (int Session = 0; Session < 12; ++Session) {
    Words.Stem = Session % 2 ? Words.Word(12) : std::string();
    TFollowedList List;
    for (int I = int(Words.Random() % 900); I > 0; --I) List.Entries.push_back(Words.Entry());
    List.Index = TPrefixIndex(List.Entries);
    for (int Run = 0; Run < 40; ++Run) {
      const auto Anywhere = [&](int Past) {
        return int(Words.Random() % unsigned(List.Count() + Past));
      };
      const int Kind = int(Words.Random() % 10), Place = Anywhere(1);
      const std::string Same = Words.Entry();
      const int Length = Kind == 0  ? 1
                         : Kind < 8 ? 40 + Anywhere(1) % 300
                                    : int(Words.Random() % 300);
      for (int Step = 0; Step < Length; ++Step) {
        const std::string Entry = Words.Random() % 3 ? Words.Entry() : Same;
        switch (Kind) {
          case 0: List.Clear(); break;
          case 1:
          case 2: List.Insert(std::min(Place, List.Count()), Entry); break;
          case 3:
            List.Insert(List.Count(), Entry);
            if (List.Count() > 1) List.Erase(List.Count() - 2);
            break;
          default:
            if (Words.Random() % 3 == 0 && List.Count() > 0)
              List.Erase(Anywhere(0));
            else
              List.Insert(Words.Random() % 2 ? List.Count() : Anywhere(1), Entry);
        }
        if (Kind < 8) List.Check(Words.Entry());
        ASSERT_FALSE(HasFailure()) << "session " << Session << ", run " << Run << ", step " << Step;
      }
      List.Check(Words.Entry());
      ASSERT_FALSE(HasFailure()) << "session " << Session << ", run " << Run;
    }
  }
}

}  // namespace
}  // namespace tarvex::test
