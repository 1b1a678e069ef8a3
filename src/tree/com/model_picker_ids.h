#pragma once
// Numbers of the item-model picker's dialog resource, shared by the resource script and the code.
#define QUILL_IDD_MODEL_PICKER 1061
#define QUILL_IDC_MODEL_LIST 1060
