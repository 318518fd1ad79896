/*
 * Reaches the GTK widget behind a wx window and changes or reads what wx does not offer. The
 * public functions start from WidgetOf and do nothing, or give an empty or wx-made answer, when
 * there is no widget. Several then walk the widget's children recursively, since one wx control
 * can be a tree of GTK widgets. KeepWithin and TakeKeysWhenShown instead connect signal handlers,
 * which act later, as GTK places or maps the window.
 */
#include "foundation/gtkcalls.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace gtk
{

namespace
{

GtkWidget* WidgetOf(const wxWindow* window)
{
    // Null in, null out: callers test the widget alone, which covers a null window too.
    return window != nullptr ? window->GetHandle() : nullptr;
}

void RestyleWidget(GtkWidget* widget, gpointer = nullptr)
{
    g_signal_emit_by_name(widget, "style-updated");
    // Every part: a check box's label is a widget of its own.
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), RestyleWidget, nullptr);
}

void NoFocusOnButtons(GtkWidget* widget, gpointer = nullptr)
{
    // A button ends the descent; other containers are searched, as the arrow sits somewhere inside
    // the combo box.
    if (GTK_IS_BUTTON(widget))
        gtk_widget_set_can_focus(widget, FALSE);
    else if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), NoFocusOnButtons, nullptr);
}

void CancelShells(GtkWidget* widget, gpointer = nullptr)
{
    // The bar's widget may hold the menu bar inside a box.
    if (GTK_IS_MENU_SHELL(widget))
        gtk_menu_shell_cancel(GTK_MENU_SHELL(widget));
    else if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), CancelShells, nullptr);
}

// The text of the first label inside widget, null when there is none.
const char* FirstLabelText(GtkWidget* widget)
{
    // The text still belongs to the label, so the caller copies it before the label can change.
    if (GTK_IS_LABEL(widget))
        return gtk_label_get_text(GTK_LABEL(widget));
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    // The list is a new one and must be freed; the widgets in it stay their parent's.
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    const char* text = nullptr;
    for (GList* child = children; child != nullptr && text == nullptr; child = child->next)
        text = FirstLabelText(GTK_WIDGET(child->data));
    g_list_free(children);
    return text;
}

// The GTK window shrunk to the area where larger, and centred in it.
gboolean FitWithin(GtkWidget* widget, GdkEvent*, gpointer data)
{
    const wxRect& area = *static_cast<const wxRect*>(data);
    GtkWindow* window = GTK_WINDOW(widget);
    int width = 0, height = 0, x = 0, y = 0;
    gtk_window_get_size(window, &width, &height);
    gtk_window_get_position(window, &x, &y);
    // Room left for a window manager's title bar and borders.
    const int fitWidth = std::max(1, std::min(width, area.width * 9 / 10));
    // In an area of 1000x800 the limits are 900 and 680: a window of 1200x500 becomes 900x500,
    // placed 50 from the left and 150 from the top of the area. The floor of 1 is there because
    // GTK refuses a size of zero.
    const int fitHeight = std::max(1, std::min(height, area.height * 85 / 100));
    // Resizing and moving bring further configure events; leaving a window that already fits where
    // it is keeps them from going round.
    if (fitWidth == width && fitHeight == height && area.Contains(wxRect(x, y, width, height)))
        return FALSE;
    gtk_window_resize(window, fitWidth, fitHeight);
    gtk_window_move(window, area.x + (area.width - fitWidth) / 2, area.y + (area.height - fitHeight) / 2);
    // FALSE lets the other handlers of the event run, the toolkit's own included.
    return FALSE;
}

} // namespace

wxString ShownLabel(wxButton* button)
{
    if (GtkWidget* widget = WidgetOf(button))
        if (const char* text = FirstLabelText(widget); text != nullptr && *text != '\0')
            return wxString::FromUTF8(text);
    return button != nullptr ? button->GetLabelText() : wxString();
}

wxSize ScrollingMinimum(const wxWindow* window)
{
    GtkWidget* widget = WidgetOf(window);
    if (widget == nullptr || !GTK_IS_SCROLLED_WINDOW(widget))
        return wxSize();
    int width = 0, height = 0, natural = 0;
    // Only the minimum sizes matter; natural is a throwaway, overwritten by the second call.
    gtk_widget_get_preferred_width(widget, &width, &natural);
    gtk_widget_get_preferred_height(widget, &height, &natural);
    return wxSize(width, height);
}

void Restyle(wxWindow* window)
{
    if (GtkWidget* widget = WidgetOf(window))
        RestyleWidget(widget);
}

void NoTabStop(wxTextCtrl* field)
{
    GtkWidget* widget = WidgetOf(field);
    if (widget == nullptr)
        return;
    // Two focus chains are kept, one by wx and one by GTK; the field has to leave both.
    field->DisableFocusFromKeyboard();
    gtk_widget_set_can_focus(widget, FALSE);
    // A multi-line field is a text view inside a scrolled window.
    if (GTK_IS_SCROLLED_WINDOW(widget))
        if (GtkWidget* view = gtk_bin_get_child(GTK_BIN(widget)); view != nullptr && GTK_IS_TEXT_VIEW(view))
        {
            gtk_widget_set_can_focus(view, FALSE);
            gtk_text_view_set_cursor_visible(GTK_TEXT_VIEW(view), FALSE);
        }
}

void ArrowNoTabStop(wxComboBox* combo)
{
    // Without a text field, the button is the combo box's only Tab stop.
    GtkWidget* widget = WidgetOf(combo);
    // The entry test is only valid on a combo box, so the type is checked first.
    if (widget != nullptr && GTK_IS_COMBO_BOX(widget) && gtk_combo_box_get_has_entry(GTK_COMBO_BOX(widget)))
        NoFocusOnButtons(widget);
}

void CloseMenus(wxMenuBar* bar)
{
    if (GtkWidget* widget = WidgetOf(bar))
        CancelShells(widget);
}

void ClassicScrollBars(wxWindow* window)
{
    if (window == nullptr)
        return;
    GtkWidget* scroller = nullptr;
    if (GtkWidget* widget = WidgetOf(window); widget != nullptr && GTK_IS_SCROLLED_WINDOW(widget))
        scroller = widget;
    // The window's own scroller wins, then the first found among its direct children; deeper ones
    // are not searched.
    for (const wxWindow* child : window->GetChildren())
        if (GtkWidget* widget = WidgetOf(child); scroller == nullptr && widget != nullptr && GTK_IS_SCROLLED_WINDOW(widget))
            scroller = widget;
    if (scroller != nullptr)
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(scroller), FALSE);
}

wxRect EntryTextArea(wxComboBox* combo)
{
    GtkWidget* widget = WidgetOf(combo);
    if (widget == nullptr || !GTK_IS_BIN(widget))
        return wxRect();
    GtkWidget* entry = gtk_bin_get_child(GTK_BIN(widget));
    if (entry == nullptr || !GTK_IS_ENTRY(entry))
        return wxRect();
    GdkRectangle drawn{};
    gtk_entry_get_text_area(GTK_ENTRY(entry), &drawn);
    return wxRect(drawn.x, drawn.y, drawn.width, drawn.height);
}

void KeepWithin(wxTopLevelWindow* window, const wxRect& area)
{
    GtkWidget* widget = WidgetOf(window);
    if (widget == nullptr)
        return;
    // The handler owns its copy of area, deleted when the connection goes, so the caller's
    // rectangle need not outlive this call. Each call connects one more handler.
    g_signal_connect_data(widget, "configure-event", G_CALLBACK(FitWithin), new wxRect(area),
                          [](gpointer data, GClosure*) { delete static_cast<wxRect*>(data); }, GConnectFlags(0));
}

namespace
{

gboolean FocusOnMap(GtkWidget* widget, GdkEvent*, gpointer)
{
    // There is no GDK window until the widget is realized.
    if (GdkWindow* shown = gtk_widget_get_window(widget))
        gdk_window_focus(shown, gtk_get_current_event_time());
    return FALSE;
}

} // namespace

void TakeKeysWhenShown(wxTopLevelWindow* window)
{
    GtkWidget* widget = WidgetOf(window);
    if (widget == nullptr)
        return;
    // Once a window, however often it is shown again.
    if (g_object_get_data(G_OBJECT(widget), "tallora-takes-keys") == nullptr)
    {
        // The value is just a non-null mark; a second handler would otherwise be added at each
        // call.
        g_object_set_data(G_OBJECT(widget), "tallora-takes-keys", widget);
        g_signal_connect(widget, "map-event", G_CALLBACK(FocusOnMap), nullptr);
    }
    // A window already mapped has had its map event, so the keys are taken at once.
    if (gtk_widget_get_mapped(widget))
        FocusOnMap(widget, nullptr, nullptr);
}

} // namespace gtk
