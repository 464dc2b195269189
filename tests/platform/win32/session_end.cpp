// Ends the desktop session for the game alone, as a logout does: asks its main window whether the session may end,
// then tells it that it ends. With the argument "at-once" the end is sent right behind the question, without
// waiting for its answer, so that it comes while the dialogs the question closed are still closing.
// Exit code 0 when the window agreed, 1 when there is no game window, 2 when it refused.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr UINT kTimeoutMs = 5000;

enum class Answer { None, Agreed, Refused };
Answer answer = Answer::None;

void CALLBACK NoteAnswer(HWND, UINT, ULONG_PTR, LRESULT result) {
    answer = result != FALSE ? Answer::Agreed : Answer::Refused;
}

int Reported(Answer given) {
    if (given == Answer::Agreed) {
        return 0;
    }
    std::puts(given == Answer::None ? "the game did not answer whether the session may end"
                                    : "the game refused to end the session");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const bool atOnce = argc > 1 && std::strcmp(argv[1], "at-once") == 0;
    HWND game = FindWindowA("TavrikClass", nullptr);
    if (game == nullptr) {
        std::puts("no game window");
        return 1;
    }
    if (atOnce) {
        SendMessageCallbackA(game, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, NoteAnswer, 0);
    } else {
        DWORD_PTR agreed = FALSE;
        SendMessageTimeoutA(game, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, kTimeoutMs, &agreed);
        answer = agreed != FALSE ? Answer::Agreed : Answer::Refused;
        if (answer == Answer::Refused) {
            return Reported(answer);
        }
    }
    // The game may end its process while handling this: no answer is expected.
    SendMessageTimeoutA(game, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, kTimeoutMs, nullptr);
    // The game answered the question before it took the end; the answer's callback runs when the queue is looked at.
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    return Reported(answer);
}
