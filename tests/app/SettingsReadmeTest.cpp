// The README's list of settings and the table of settings name the same keys, and the defaults
// the README shows are the table's: neither can change without the other.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "input/MultiInput.h"
#include "platform/SettingTable.h"

namespace veskan {
namespace {

using platform::Setting;
using platform::SettingTable;

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

struct ReadmeKey {
  std::string section, key, value;
};

// The indented lines of the README's "### Settings" section: "[section]" and "key = value",
// each perhaps followed by a "; comment".
std::vector<ReadmeKey> ReadmeKeys() {
  std::ifstream in(std::string(VESKAN_SOURCE_DIR) + "/README.md");
  std::string line, section;
  bool inside = false;
  std::vector<ReadmeKey> keys;
  while (std::getline(in, line)) {
    if (line.rfind("#", 0) == 0) inside = line == "### Settings";
    if (!inside || line.rfind("    ", 0) != 0) continue;
    const std::string text = Trim(line.substr(0, line.find(';')));
    if (text.empty()) continue;
    if (text.front() == '[') {
      section = text.substr(1, text.find(']') - 1);
      continue;
    }
    const size_t eq = text.find('=');
    if (eq == std::string::npos) continue;
    std::string key = Trim(text.substr(0, eq));
    if (LogicalInputFromName(key) >= 0) key = SettingTable::kAnyInput;
    keys.push_back({section, key, Trim(text.substr(eq + 1))});
  }
  return keys;
}

TEST(SettingsReadme, ListsEveryKeyOfTheTableAndNoOther) {
  const std::vector<ReadmeKey> readme = ReadmeKeys();
  ASSERT_FALSE(readme.empty()) << "no settings list found under \"### Settings\" in README.md";
  std::set<std::pair<std::string, std::string>> listed;
  for (const ReadmeKey& k : readme) {
    listed.insert({k.section, k.key});
    EXPECT_NE(SettingTable::Find(k.section, k.key), nullptr)
        << "README.md lists [" << k.section << "] " << k.key << ", which the table of settings lacks";
  }
  for (const Setting& row : SettingTable::Rows())
    EXPECT_TRUE(listed.count({row.Section, row.Key}))
        << "[" << row.Section << "] " << row.Key << " is in the table of settings but not in README.md";
}

TEST(SettingsReadme, ShowsTheTablesDefaults) {
  for (const ReadmeKey& k : ReadmeKeys()) {
    const Setting* row = SettingTable::Find(k.section, k.key);
    if (!row) continue;  // said by the test above
    using T = Setting::Type;
    if (row->Kind == T::Flag || row->Kind == T::Number || row->Kind == T::Key)
      EXPECT_EQ(k.value, row->Default) << "[" << k.section << "] " << k.key;
    else
      EXPECT_TRUE(SettingTable::Accepts(*row, k.value))
          << "[" << k.section << "] " << k.key << " = " << k.value;
  }
}

}  // namespace
}  // namespace veskan
