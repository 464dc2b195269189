// The floor of a frame loop on GTK: a window of the game's size that wakes at the frame delay and draws nothing.
#include "bench/gtk_floor.h"

namespace {

void OnFrame(gpointer) {}

}  // namespace

int main(int argc, char** argv) {
    FloorArguments arguments{};
    if (!StartFloor(argc, argv, &arguments)) {
        return 2;
    }
    gtk_widget_show(CreateFloorWindow(arguments, "Waking floor"));
    RunEveryFrame(arguments.delayMs, OnFrame, nullptr);
    gtk_main();
    return 0;
}
