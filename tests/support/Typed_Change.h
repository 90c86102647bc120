// The change a user typed into an edit, found from the text before and after.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <algorithm>
#include <optional>
#include <string>

#include "common/UComon_Ui.h"

// The change a user made of before into after, as an edit reports it, found from the two texts: the bytes
// between the start and the end that both share were typed. cursor, where given, is the byte offset in after
// behind the typing; it tells which of several equal letters was typed.
inline TEdit_Change Typed_Change(const std::string& before, const std::string& after, std::optional<size_t> cursor = std::nullopt)
{
    const auto inside_character = [](const std::string& text, size_t i) {
        return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    };
    const size_t shorter = std::min(before.size(), after.size());
    const bool known = cursor && *cursor <= after.size() && after.size() - *cursor <= before.size();
    size_t tail = known ? after.size() - *cursor : 0;
    const size_t head_room = known ? std::min(*cursor, before.size() - tail) : shorter;
    size_t head = 0;
    while (head < head_room && before[head] == after[head]) ++head;
    while (head > 0 && (inside_character(after, head) || inside_character(before, head))) --head;
    if (!known) {
        const size_t tail_room = shorter - head;
        while (tail < tail_room && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
        while (tail > 0 && inside_character(after, after.size() - tail)) --tail;
    }
    return {after, head, after.size() - tail};
}
