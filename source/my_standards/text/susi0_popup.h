// Popup menus whose lines are string resources of the module.
#pragma once

#include <concepts>

#include "hostsdk/hs_types.h"

// Shows one line per string ID, in argument order, at the mouse pointer.
// Answers the chosen line counted from `first_number`, or 0 when the menu was
// dismissed.
LONG popup_show_string_ids(const LONG* ids, LONG count, LONG first_number);

// popup(id1), popup(id1, id2), ... up to eleven string IDs: the number of the
// chosen line counted from 1, or 0 when the menu was dismissed.
template <typename... Ids>
  requires(sizeof...(Ids) >= 1 && sizeof...(Ids) <= 11 && (std::integral<Ids> && ...))
LONG popup(Ids... ids) {
  const LONG list[] = {static_cast<LONG>(ids)...};
  return popup_show_string_ids(list, static_cast<LONG>(sizeof...(Ids)), 1);
}

// The same for an array of `count` string IDs, but the chosen line is counted
// from 0: choosing the first line and dismissing the menu both answer 0.
// With no lines (count < 1 or no array) it shows nothing and answers 0.
LONG popup(const LONG* ids, LONG count);
