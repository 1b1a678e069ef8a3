#pragma once
#include <windows.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quill::com {

// A small registry-script interpreter. A script names keys under a root, with an optional
// default value, named string values and nested keys:
//
//   HKCR {
//       'Name.1' = s 'Description' { CLSID = s '{...}' }
//       NoRemove CLSID { ForceRemove '{...}' = s 'x' { val ThreadingModel = s 'Both' } }
//   }
//
// The script is parsed before anything is replaced: %NAME% in a quoted string is replaced
// by the caller's value afterwards, so a replacement is data and never changes the shape
// of the script. '' inside a quoted string is one apostrophe, %% one percent sign.
class RegistryScript {
public:
    using Replacements = std::vector<std::pair<std::wstring, std::wstring>>;

    // Parses the text; a malformed script gives an empty, failed object.
    explicit RegistryScript(std::wstring_view text);

    bool Parsed() const noexcept { return m_parsed; }
    HRESULT Register(const Replacements& replacements) const;
    HRESULT Unregister(const Replacements& replacements) const;

    enum class Flag { None, NoRemove, ForceRemove, Delete };
    struct Node {
        Flag flag = Flag::None;
        bool isValue = false;
        std::wstring name;
        bool hasDefault = false;
        std::wstring data;
        std::vector<Node> children;
    };
    struct Root {
        HKEY key;
        std::vector<Node> children;
    };

private:
    std::vector<Root> m_roots;
    bool m_parsed = false;
};

// Runs the REGISTRY resource scriptId of the module in one direction.
HRESULT RunRegistryResource(HINSTANCE module, UINT scriptId, bool registering,
                            const RegistryScript::Replacements& replacements);

}  // namespace quill::com
