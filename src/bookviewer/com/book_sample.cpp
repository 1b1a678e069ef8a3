#include <string_view>

#include "bookviewer/com/book_viewer.h"

namespace quill::bookviewer {
namespace {

// Our own short text in English and Chinese, so that a new book shows how it reads.
constexpr std::wstring_view kSample =
    L"<p>The Lighthouse Keeper</p>"
    L"<p>Every evening the keeper climbed the hundred and twelve steps, wound the great clock of the lamp and "
    L"watched the light go round over the water. Ships he never saw answered it with a horn far out in the "
    L"fog, and he wrote each answer in his book with the hour and the weather.</p>"
    L"<p>\u6bcf\u5929\u508d\u665a\uff0c\u5b88\u5854\u4eba\u767b\u4e0a\u4e00\u767e\u4e00\u5341\u4e8c\u7ea7"
    L"\u53f0\u9636\uff0c\u4e0a\u7d27\u706f\u7684\u53d1\u6761\uff0c\u770b\u7740\u5149\u675f\u5728\u6d77\u9762"
    L"\u4e0a\u65cb\u8f6c\u3002\u4ed6\u4ece\u672a\u89c1\u8fc7\u7684\u8239\u5728\u96fe\u91cc\u9e23\u7b1b\u56de"
    L"\u5e94\uff0c\u4ed6\u628a\u6bcf\u4e00\u6b21\u56de\u5e94\u8fde\u540c\u65f6\u523b\u548c\u5929\u6c14\u8bb0"
    L"\u5728\u672c\u5b50\u91cc\u3002</p>"
    L"<p>In winter the book grew thick. He read the old pages aloud to the gulls, who did not listen, and "
    L"to the stove, which did. When spring came a boat brought oil, bread and a letter asking whether the "
    L"light still turned. He wrote back that it did, and that it always would.</p>"
    L"<p>\u51ac\u5929\uff0c\u672c\u5b50\u53d8\u539a\u4e86\u3002\u4ed6\u5bf9\u7740\u6d77\u9e25\u6717\u8bfb"
    L"\u65e7\u7684\u7bc7\u7ae0\uff0c\u6d77\u9e25\u4e0d\u542c\uff1b\u4ed6\u53c8\u8bfb\u7ed9\u706b\u7089\u542c"
    L"\uff0c\u706b\u7089\u542c\u4e86\u3002\u6625\u5929\u6765\u4e86\uff0c\u4e00\u6761\u8239\u9001\u6765\u6cb9"
    L"\u3001\u9762\u5305\u548c\u4e00\u5c01\u4fe1\u3002</p>";

}  // namespace

std::wstring_view BookSampleText() noexcept { return kSample; }

}  // namespace quill::bookviewer
