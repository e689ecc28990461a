#pragma once
// Which kinds an edition-5 import run copies: the import window's six check
// boxes.

struct Edition5Options {
    bool ObjectiveBranches = true;
    bool Creed = true;
    bool Question = true;
    bool Stimulant = true;
    bool Journal = true;
    bool ScratchPad = true;
};
