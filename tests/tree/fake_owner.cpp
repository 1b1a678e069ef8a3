/*
 * Keeps each notification in arrival order and lets a test pull out the codes, or the first
 * parameter of those with one code.
 */
#include "fake_owner.h"

namespace quill::tree::testing {

FakeOwner::FakeOwner() { settings.checkSize = CSize(13, 13); }

void FakeOwner::Notify(UINT code, hyper wParam, hyper lParam, unsigned channels) {
    notifications.push_back({code, wParam, lParam, channels});
    // The entry is stored first, so a handler that reads the record finds the current notification
    // at its end.
    if (onNotify) {
        onNotify(notifications.back());
    }
}

std::vector<UINT> FakeOwner::Codes() const {
    std::vector<UINT> codes;
    for (const auto& n : notifications) {
        codes.push_back(n.code);
    }
    return codes;
}

std::vector<hyper> FakeOwner::Nodes(UINT code) const {
    std::vector<hyper> nodes;
    for (const auto& n : notifications) {
        if (n.code == code) {
            nodes.push_back(n.wParam);
        }
    }
    return nodes;
}

}  // namespace quill::tree::testing
