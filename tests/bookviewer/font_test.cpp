/*
 * Checks that the text from BookSampleText begins with a paragraph tag.
 */
#include <gtest/gtest.h>

#include "bookviewer/com/book_viewer.h"

namespace quill::bookviewer {
namespace {

TEST(Sample, IsParagraphs) { EXPECT_EQ(BookSampleText().substr(0, 3), L"<p>"); }

}  // namespace
}  // namespace quill::bookviewer
