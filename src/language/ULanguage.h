#pragma once
#include <string>
#include <vector>

inline constexpr int Lang_Table_Size = 1600;

// The indexed table of user-interface texts.
class TLang_Strings {
public:
    // The text at index i; a single blank for an index outside the table.
    const std::string& operator[](int i) const;
    void Set(int i, std::string text);
    int Count() const { return static_cast<int>(texts_.size()); }
    void Clear() { texts_.clear(); }
    void Assign(std::vector<std::string> texts) { texts_ = std::move(texts); }

private:
    std::vector<std::string> texts_;
};

// Empties the table and fills it with the 1600 built-in texts.
void Load_Default_Strings(TLang_Strings& strings);
