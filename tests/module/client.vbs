' A script client: creates a helper class by its ProgID and calls it through IDispatch.
Option Explicit
Dim button, items, visible
Set button = CreateObject("QuillAll.TLXTaskPanelScrollButton")
button.SetScrollUp True
visible = button.IsVisible()
WScript.Echo "IsVisible=" & visible
Set items = CreateObject("QuillAll.TLXTaskPanelItems.1")
items.Clear False
WScript.Echo "Count=" & items.GetCount()
WScript.Echo "done"
