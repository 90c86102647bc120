#include "language/ULanguage.h"

#include "language/ULanguage_Builtin.h"

const std::string& TLang_Strings::operator[](int i) const
{
    static const std::string blank = " ";
    if (i < 0 || i >= Count()) return blank;
    return texts_[static_cast<size_t>(i)];
}

void TLang_Strings::Set(int i, std::string text)
{
    if (i >= 0 && i < Count()) texts_[static_cast<size_t>(i)] = std::move(text);
}

void Load_Default_Strings(TLang_Strings& strings)
{
    std::vector<std::string> texts(Lang_Table_Size, " ");
    for (int k = 0; k < Builtin_Text_Count; ++k) texts[static_cast<size_t>(Builtin_Texts[k].Index)] = Builtin_Texts[k].Text;
    strings.Assign(std::move(texts));
}
