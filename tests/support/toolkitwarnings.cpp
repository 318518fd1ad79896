#include "toolkitwarnings.h"

#include <wx/toplevel.h>

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace testsupport
{

namespace
{

pthread_t toolkitThread;
// The last top-level window GTK began to lay out.
GtkWidget* lastLaidOut = nullptr;
bool naming = false;

gboolean NoteLayout(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    GObject* instance = count > 0 ? static_cast<GObject*>(g_value_get_object(&values[0])) : nullptr;
    if (instance != nullptr && GTK_IS_WINDOW(instance))
    {
        if (lastLaidOut != nullptr)
            g_object_remove_weak_pointer(G_OBJECT(lastLaidOut), reinterpret_cast<gpointer*>(&lastLaidOut));
        lastLaidOut = GTK_WIDGET(instance);
        g_object_add_weak_pointer(G_OBJECT(lastLaidOut), reinterpret_cast<gpointer*>(&lastLaidOut));
    }
    return TRUE;
}

struct Short
{
    GtkWidget* widget = nullptr;
    GType type = 0;
};

// A shown widget of the kind given less room than it needs.
void FindShort(GtkWidget* widget, gpointer data)
{
    auto* search = static_cast<Short*>(data);
    // A scrolled window's scroll bar it has no use for is visible, yet not
    // shown: hidden from its parent.
    if (search->widget != nullptr || !gtk_widget_get_visible(widget) || !gtk_widget_get_child_visible(widget))
        return;
    if (G_TYPE_CHECK_INSTANCE_TYPE(widget, search->type))
    {
        GtkAllocation given;
        gtk_widget_get_allocation(widget, &given);
        int width = 0, height = 0, natural = 0;
        gtk_widget_get_preferred_width(widget, &width, &natural);
        gtk_widget_get_preferred_height(widget, &height, &natural);
        if (given.width < width || given.height < height)
        {
            search->widget = widget;
            return;
        }
    }
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), FindShort, data);
}

// The kind of widget the complaint names last ("... owner GtkToolbar)",
// "... failed in GtkScrollbar"), 0 when it names none.
GType KindNamed(const std::string& message)
{
    GType kind = 0;
    for (size_t at = message.find("Gtk"); at != std::string::npos; at = message.find("Gtk", at + 3))
    {
        size_t end = at + 3;
        while (end < message.size() && g_ascii_isalnum(message[end]))
            ++end;
        if (const GType named = g_type_from_name(message.substr(at, end - at).c_str()); named != 0)
            kind = named;
    }
    return kind;
}

// The window's title, or its kind when it has none ("an untitled Accounts").
std::string NameOf(GtkWidget* top)
{
    if (top == nullptr || !GTK_IS_WINDOW(top))
        return "no window";
    const char* title = gtk_window_get_title(GTK_WINDOW(top));
    if (title != nullptr && *title != '\0')
        return std::string("the window \"") + title + "\"";
    for (wxWindow* window : wxTopLevelWindows)
        if (window->GetHandle() == top)
            return "an untitled " + wxString(window->GetClassInfo()->GetClassName()).utf8_string();
    return "an untitled window";
}

// The window GTK was laying out when it complained: the one that holds a
// widget of the kind the complaint names, given less room than it needs;
// else the window GTK last began to lay out.
std::string WindowOf(const std::string& message)
{
    if (const GType kind = KindNamed(message); kind != 0)
    {
        GList* windows = gtk_window_list_toplevels();
        Short search;
        search.type = kind;
        for (GList* w = windows; w != nullptr && search.widget == nullptr; w = w->next)
            FindShort(GTK_WIDGET(w->data), &search);
        g_list_free(windows);
        if (search.widget != nullptr)
            return NameOf(gtk_widget_get_toplevel(search.widget));
    }
    return NameOf(lastLaidOut);
}

// Every complaint of GTK names the window it came from, as the line on
// stderr says it.
GLogWriterOutput NameTheWindow(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data)
{
    const bool complaint = (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) != 0;
    if (!complaint || naming || !pthread_equal(pthread_self(), toolkitThread))
        return g_log_writer_default(level, fields, count, data);
    std::vector<GLogField> named(fields, fields + count);
    std::string message;
    for (GLogField& field : named)
        if (std::strcmp(field.key, "MESSAGE") == 0 && field.value != nullptr)
        {
            message = field.length < 0 ? static_cast<const char*>(field.value)
                                       : std::string(static_cast<const char*>(field.value),
                                                     static_cast<size_t>(field.length));
            naming = true;
            message += " (laying out " + WindowOf(message) + ")";
            naming = false;
            field.value = message.c_str();
            field.length = -1;
        }
    return g_log_writer_default(level, named.data(), named.size(), data);
}

void NameWindowsInComplaints()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    toolkitThread = pthread_self();
    g_type_class_unref(g_type_class_ref(GTK_TYPE_WINDOW));
    g_signal_add_emission_hook(g_signal_lookup("check-resize", GTK_TYPE_CONTAINER), 0, NoteLayout, nullptr,
                               nullptr);
    g_log_set_writer_func(NameTheWindow, nullptr, nullptr);
}

} // namespace

ToolkitWarnings::ToolkitWarnings()
{
    NameWindowsInComplaints();
    // GTK logs through GLib's structured writer, which no log handler of
    // the program sees: its line on stderr is what a user sees too.
    char name[] = "/tmp/tallora-stderr-XXXXXX";
    file = mkstemp(name);
    if (file < 0)
        return;
    unlink(name);
    std::fflush(stderr);
    saved = dup(STDERR_FILENO);
    dup2(file, STDERR_FILENO);
}

ToolkitWarnings::~ToolkitWarnings()
{
    Take();
    if (saved >= 0)
    {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (file >= 0)
        close(file);
}

std::vector<std::string> ToolkitWarnings::Take()
{
    std::vector<std::string> complaints;
    if (file < 0)
        return complaints;
    std::fflush(stderr);
    char buffer[4096];
    ssize_t got = 0;
    // The file is read from where the last call left it; stderr writes at its end.
    while ((got = pread(file, buffer, sizeof buffer, static_cast<off_t>(offset))) > 0)
    {
        offset += static_cast<size_t>(got);
        pending.append(buffer, static_cast<size_t>(got));
        if (saved >= 0)
            (void)!write(saved, buffer, static_cast<size_t>(got));
    }
    size_t end = 0;
    while ((end = pending.find('\n')) != std::string::npos)
    {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        for (const char* kind : {"-CRITICAL **", "-WARNING **", "-ERROR **"})
            if (line.find(kind) != std::string::npos)
            {
                // Without the program's name and number.
                const size_t start = line.find("): ");
                complaints.push_back(start == std::string::npos ? line : line.substr(start + 3));
                break;
            }
    }
    return complaints;
}

} // namespace testsupport
