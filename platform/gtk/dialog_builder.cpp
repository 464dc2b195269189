// Builds a dialog's GTK window from its layout: controls placed at their dialog-unit rectangles, scaled by the
// dialog font as Windows scales them, and wired so that clicks and Enter/Esc reach the dialog's procedure.
#include <cmath>

#include "platform/gtk/backend.h"
#include "platform/gtk/dialog.h"

namespace {

// Compact widgets, so that controls fit the rectangles drawn for a small dialog font.
constexpr const char* kDialogCss = R"(
.tavrik-dialog { font-size: 8pt; }
.tavrik-dialog button { padding: 0 6px; min-height: 0; min-width: 0; }
.tavrik-dialog entry { padding: 0 4px; min-height: 0; }
.tavrik-dialog checkbutton, .tavrik-dialog radiobutton { padding: 0; min-height: 0; }
.tavrik-dialog check, .tavrik-dialog radio { margin: 0 4px 0 0; min-width: 12px; min-height: 12px; }
.tavrik-dialog scale { padding: 2px 4px; }
.tavrik-dialog frame.black-frame > border { border: 1px solid #000000; }
)";

constexpr int kIconSize = 32;  // the icon's own size, as Windows shows it

// Pixels per dialog unit, from the dialog font's average character width and height.
struct DialogUnits {
    double x;
    double y;
    int Px(int32_t units) const { return static_cast<int>(std::lround(units * x)); }
    int Py(int32_t units) const { return static_cast<int>(std::lround(units * y)); }
};

void InstallDialogCss() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, kDialogCss, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

// Windows derives its dialog units from the font the same way: a quarter of the rounded average width of the
// Latin letters, an eighth of the line height.
DialogUnits MeasureDialogUnits(GtkWidget* widget) {
    PangoLayout* layout =
        gtk_widget_create_pango_layout(widget, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    const int averageWidth = (width / 26 + 1) / 2;
    return {averageWidth / 4.0, height / 8.0};
}

OpenDialog* DialogOf(gpointer data) {
    return static_cast<OpenDialog*>(data);
}

int32_t ControlIdOf(GtkWidget* widget) {
    return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), "control-id"));
}

void OnButtonClicked(GtkButton* button, gpointer dialog) {
    PressDialogControl(DialogOf(dialog), ControlIdOf(GTK_WIDGET(button)));
}

gboolean OnLinkPressed(GtkWidget* widget, GdkEventButton* event, gpointer dialog) {
    if (event->button == GDK_BUTTON_PRIMARY && event->type == GDK_BUTTON_PRESS) {
        PressDialogControl(DialogOf(dialog), ControlIdOf(widget));
    }
    return TRUE;
}

// Enter presses the focused button or link, and the default button from anywhere else.
void PressFocusedOrDefault(OpenDialog* dialog) {
    GtkWidget* focused = gtk_window_get_focus(dialog->window);
    const bool pressable = focused != nullptr && g_object_get_data(G_OBJECT(focused), "pressable") != nullptr;
    PressDialogControl(dialog, pressable ? ControlIdOf(focused) : kIdOk);
}

// Esc, and closing the window, press Cancel: nothing where the dialog has none (the About box).
gboolean OnDialogKey(GtkWidget*, GdkEventKey* event, gpointer dialog) {
    switch (event->keyval) {
        case GDK_KEY_Escape:
            PressDialogControl(DialogOf(dialog), kIdCancel);
            return TRUE;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
            PressFocusedOrDefault(DialogOf(dialog));
            return TRUE;
        default:
            return FALSE;
    }
}

gboolean OnDialogDelete(GtkWidget*, GdkEvent*, gpointer dialog) {
    PressDialogControl(DialogOf(dialog), kIdCancel);
    return TRUE;
}

GtkWidget* CreateLabel(const char* text) {
    GtkWidget* label = gtk_label_new(text);
    gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
    gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
    return label;
}

// The hand over a link, as a browser shows it. The event box has no window of its own, so the cursor is the
// dialog window's while the pointer is inside the link.
gboolean OnLinkCrossing(GtkWidget* widget, GdkEventCrossing* event, gpointer) {
    GdkWindow* window = gtk_widget_get_window(widget);
    GdkCursor* hand =
        event->type == GDK_ENTER_NOTIFY ? gdk_cursor_new_from_name(gdk_window_get_display(window), "pointer") : nullptr;
    gdk_window_set_cursor(window, hand);
    if (hand != nullptr) {
        g_object_unref(hand);
    }
    return FALSE;
}

// One 8-bit channel of an 0xRRGGBB colour, widened to Pango's 16 bits.
guint16 PangoChannel(uint32_t colour, int shift) {
    return static_cast<guint16>(((colour >> shift) & 0xFFU) * 0x101U);
}

// Link colour and an underline, as the Windows dialog draws them.
void StyleAsLink(GtkLabel* label) {
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes,
                           pango_attr_foreground_new(PangoChannel(kLinkColour, 16), PangoChannel(kLinkColour, 8),
                                                     PangoChannel(kLinkColour, 0)));
    pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    gtk_label_set_attributes(label, attributes);
    pango_attr_list_unref(attributes);
}

GtkWidget* CreateLink(const ControlTemplate& control, OpenDialog* dialog) {
    GtkWidget* label = CreateLabel(control.text);
    StyleAsLink(GTK_LABEL(label));
    GtkWidget* box = gtk_event_box_new();
    gtk_event_box_set_visible_window(GTK_EVENT_BOX(box), FALSE);
    gtk_container_add(GTK_CONTAINER(box), label);
    gtk_widget_add_events(box, GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);
    g_signal_connect(box, "button-press-event", G_CALLBACK(OnLinkPressed), dialog);
    g_signal_connect(box, "enter-notify-event", G_CALLBACK(OnLinkCrossing), nullptr);
    g_signal_connect(box, "leave-notify-event", G_CALLBACK(OnLinkCrossing), nullptr);
    return box;
}

GtkWidget* CreateIcon() {
    GtkWidget* image = gtk_image_new();
    if (GdkPixbuf* icon = LoadGameIcon()) {
        GdkPixbuf* sized = gdk_pixbuf_scale_simple(icon, kIconSize, kIconSize, GDK_INTERP_BILINEAR);
        gtk_image_set_from_pixbuf(GTK_IMAGE(image), sized);
        g_object_unref(sized);
        g_object_unref(icon);
    }
    GtkWidget* frame = gtk_frame_new(nullptr);
    gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_OUT);
    gtk_container_add(GTK_CONTAINER(frame), image);
    return frame;
}

GtkWidget* CreateFrame(GtkShadowType shadow, const char* styleClass) {
    GtkWidget* frame = gtk_frame_new(nullptr);
    gtk_frame_set_shadow_type(GTK_FRAME(frame), shadow);
    if (styleClass != nullptr) {
        gtk_style_context_add_class(gtk_widget_get_style_context(frame), styleClass);
    }
    return frame;
}

GtkWidget* CreateRadio(const char* text, GtkWidget** groupLeader) {
    GtkWidget* radio = *groupLeader == nullptr
                           ? gtk_radio_button_new_with_label(nullptr, text)
                           : gtk_radio_button_new_with_label_from_widget(GTK_RADIO_BUTTON(*groupLeader), text);
    if (*groupLeader == nullptr) {
        *groupLeader = radio;
    }
    return radio;
}

GtkWidget* CreateButton(const char* text, OpenDialog* dialog) {
    GtkWidget* button = gtk_button_new_with_label(text);
    g_signal_connect(button, "clicked", G_CALLBACK(OnButtonClicked), dialog);
    return button;
}

GtkWidget* CreateEdit() {
    GtkWidget* entry = gtk_entry_new();
    gtk_entry_set_width_chars(GTK_ENTRY(entry), 1);  // the layout's rectangle gives the width
    return entry;
}

GtkWidget* CreateSlider(const ControlTemplate& control) {
    GtkWidget* scale = gtk_scale_new_with_range(GTK_ORIENTATION_HORIZONTAL, control.minimum, control.maximum, 1);
    gtk_scale_set_draw_value(GTK_SCALE(scale), FALSE);
    return scale;
}

// The widget for one control; `radioLeader` is the first radio button of the group being built, if any.
GtkWidget* CreateControl(const ControlTemplate& control, OpenDialog* dialog, GtkWidget** radioLeader) {
    if (control.kind != ControlKind::Radio) {
        *radioLeader = nullptr;
    }
    switch (control.kind) {
        case ControlKind::Button:
        case ControlKind::DefaultButton:
            return CreateButton(control.text, dialog);
        case ControlKind::Radio:
            return CreateRadio(control.text, radioLeader);
        case ControlKind::CheckBox:
            return gtk_check_button_new_with_label(control.text);
        case ControlKind::Edit:
            return CreateEdit();
        case ControlKind::Text:
            return CreateLabel(control.text);
        case ControlKind::Link:
            return CreateLink(control, dialog);
        case ControlKind::Slider:
            return CreateSlider(control);
        case ControlKind::Icon:
            return CreateIcon();
        case ControlKind::GroupFrame:
            return CreateFrame(GTK_SHADOW_ETCHED_IN, nullptr);
        case ControlKind::SunkenFrame:
            return CreateFrame(GTK_SHADOW_IN, "black-frame");
    }
    return CreateLabel("");
}

bool IsPressable(ControlKind kind) {
    return kind == ControlKind::Button || kind == ControlKind::DefaultButton || kind == ControlKind::Link;
}

// Only the template's tab stops take the focus, as in the Windows dialog.
void SetFocusable(GtkWidget* widget, const ControlTemplate& control) {
    if (control.kind == ControlKind::Radio || control.kind == ControlKind::Text) {
        return;
    }
    gtk_widget_set_can_focus(widget, control.tabStop);
}

void PlaceControls(OpenDialog* dialog, GtkFixed* fixed, const DialogUnits& units) {
    GtkWidget* radioLeader = nullptr;
    for (size_t i = 0; i < dialog->values->Dialog().controlCount; ++i) {
        const ControlTemplate& control = dialog->values->Dialog().controls[i];
        GtkWidget* widget = CreateControl(control, dialog, &radioLeader);
        g_object_set_data(G_OBJECT(widget), "control-id", GINT_TO_POINTER(control.id));
        if (IsPressable(control.kind)) {
            g_object_set_data(G_OBJECT(widget), "pressable", GINT_TO_POINTER(1));
        }
        SetFocusable(widget, control);
        gtk_widget_set_size_request(widget, units.Px(control.width), units.Py(control.height));
        gtk_fixed_put(fixed, widget, units.Px(control.x), units.Py(control.y));
        if (control.id != kIdStatic) {
            dialog->controls[control.id] = widget;
        }
        if (control.kind == ControlKind::DefaultButton) {
            gtk_widget_set_can_default(widget, TRUE);
            gtk_window_set_default(dialog->window, widget);
        }
    }
}

// A captioned dialog shows its title and nothing else. The toolkit draws that title bar itself, because window
// managers add close, minimise and maximise boxes to a frame of their own whatever the window asks for.
void AddCaption(GtkWindow* window, const char* caption) {
    GtkWidget* titleBar = gtk_header_bar_new();
    gtk_header_bar_set_title(GTK_HEADER_BAR(titleBar), caption);
    gtk_header_bar_set_show_close_button(GTK_HEADER_BAR(titleBar), FALSE);
    gtk_widget_show(titleBar);
    gtk_window_set_titlebar(window, titleBar);
}

GtkWindow* CreateDialogWindow(const DialogTemplate& layout, GtkWindow* owner) {
    GtkWindow* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_style_context_add_class(gtk_widget_get_style_context(GTK_WIDGET(window)), "tavrik-dialog");
    gtk_window_set_modal(window, TRUE);
    gtk_window_set_transient_for(window, owner);
    gtk_window_set_skip_taskbar_hint(window, owner != nullptr);
    gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_set_position(window, owner != nullptr ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    if (owner != nullptr) {
        KeepCornerUntilFocused(window, CentredOverOwner);
    }
    gtk_window_set_resizable(window, FALSE);
    gtk_window_set_deletable(window, FALSE);
    gtk_window_set_decorated(window, layout.caption != nullptr);
    gtk_window_set_title(window, layout.caption != nullptr ? layout.caption : layout.title);
    if (layout.caption != nullptr) {
        AddCaption(window, layout.caption);
    }
    if (GdkPixbuf* icon = LoadGameIcon()) {
        gtk_window_set_icon(window, icon);
        g_object_unref(icon);
    }
    return window;
}

}  // namespace

void BuildDialogWindow(OpenDialog* dialog, GtkWindow* owner) {
    InstallDialogCss();
    dialog->window = CreateDialogWindow(dialog->values->Dialog(), owner);
    const DialogUnits units = MeasureDialogUnits(GTK_WIDGET(dialog->window));

    // A caption-less dialog still has its modal frame.
    GtkWidget* border = gtk_frame_new(nullptr);
    gtk_frame_set_shadow_type(GTK_FRAME(border),
                              dialog->values->Dialog().caption != nullptr ? GTK_SHADOW_NONE : GTK_SHADOW_OUT);
    GtkWidget* fixed = gtk_fixed_new();
    gtk_widget_set_size_request(fixed, units.Px(dialog->values->Dialog().width),
                                units.Py(dialog->values->Dialog().height));
    gtk_container_add(GTK_CONTAINER(border), fixed);
    gtk_container_add(GTK_CONTAINER(dialog->window), border);
    PlaceControls(dialog, GTK_FIXED(fixed), units);

    g_signal_connect(dialog->window, "key-press-event", G_CALLBACK(OnDialogKey), dialog);
    g_signal_connect(dialog->window, "delete-event", G_CALLBACK(OnDialogDelete), dialog);
    gtk_widget_show_all(border);
}
