// The 26 persisted fields as one comparable record, for the store tests.
#pragma once

#include <map>
#include <string>

// Field name to value: numbers in decimal, texts as the game's Windows-1251 bytes.
using StoreSnapshot = std::map<std::string, std::string>;

// What the game's records hold now.
StoreSnapshot SnapshotOfFields();

// Puts the snapshot's values into the game's records; fields it does not name keep theirs.
void SetFieldsFrom(const StoreSnapshot& snapshot);
