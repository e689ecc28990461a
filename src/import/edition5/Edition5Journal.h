#pragma once
// The journal entries and the scratch pad of an edition-5 file.

struct Edition5Target;

namespace Edition5Journal {

// Each journal row as a new entry of its date, or merged into the entry
// the date already has. Retries once, then passes up.
void ImportJournalEntries(const Edition5Target& target);
// The first Settings row's scratch pad as one new page. Retries once, then
// passes up.
void ImportScratchPadContents(const Edition5Target& target);

} // namespace Edition5Journal
