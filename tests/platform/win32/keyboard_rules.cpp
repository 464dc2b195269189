// The Windows keyboard's rules on a DirectInput of this program's own, so that every device failure can be asked
// for: what is acquired when, what a poll tries again, what shutdown releases. Prints each broken rule; exits
// with 1 when there was one.
#define DIRECTINPUT_VERSION 0x0500
#include <dinput.h>

#include <cstdio>

#include "platform/platform.h"
#include "platform/win32/backend.h"

namespace win32 {
// Stays null: the fake DirectInputCreateA below ignores its instance argument.
HINSTANCE moduleInstance = nullptr;
// Null until main gives it a made-up value. This program only compares the handle and makes no
// window for it.
HWND mainWindowHandle = nullptr;
}  // namespace win32

namespace {

// What the next calls of the device answer, and what the code under test did with it.
struct Device {
    // Each failure flag is read at the moment of the matching call and stays set until a case
    // clears it or replaces the whole Device.
    bool failInput = false;
    bool failCreateDevice = false;
    bool failDataFormat = false;
    bool failCooperativeLevel = false;
    bool failAcquire = false;
    int lostReads = 0;  // the next reads report the input lost, each one dropping the acquisition
    bool leftDown = false;
    bool rightDown = false;

    // The fake's own acquisition state: a successful Acquire sets it, Unacquire and a lost read
    // clear it, and a read succeeds only while it is set.
    bool acquired = false;
    // Counts attempts, failed ones included, so that a retry shows even when it gets nowhere.
    int acquires = 0;
    int reads = 0;
    int deviceReleases = 0;
    int inputReleases = 0;
    HWND cooperativeWindow = nullptr;
    DWORD cooperativeFlags = 0;
};
// Shared by both fakes and the cases. Assigning Device() resets the counters and switches but not
// the keyboard code's own state, so the cases also close the keyboard before they return.
Device device;

class FakeKeyboard : public IDirectInputDeviceA {
public:
    STDMETHOD(QueryInterface)(REFIID, void**) override { return E_NOINTERFACE; }
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    // The fakes are globals, so a release is counted instead of freeing anything; a second release
    // of the same object then shows as a count of 2.
    STDMETHOD_(ULONG, Release)() override {
        ++device.deviceReleases;
        return 0;
    }
    STDMETHOD(GetCapabilities)(LPDIDEVCAPS) override { return E_NOTIMPL; }
    STDMETHOD(EnumObjects)(LPDIENUMDEVICEOBJECTSCALLBACKA, LPVOID, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(GetProperty)(REFGUID, LPDIPROPHEADER) override { return E_NOTIMPL; }
    STDMETHOD(SetProperty)(REFGUID, LPCDIPROPHEADER) override { return E_NOTIMPL; }
    STDMETHOD(Acquire)() override {
        ++device.acquires;
        if (device.failAcquire) {
            return DIERR_OTHERAPPHASPRIO;
        }
        device.acquired = true;
        return DI_OK;
    }
    STDMETHOD(Unacquire)() override {
        device.acquired = false;
        return DI_OK;
    }
    STDMETHOD(GetDeviceState)(DWORD size, LPVOID data) override {
        ++device.reads;
        // Loss is tested before the acquisition, and it ends the acquisition. With lostReads at 1,
        // the first read answers DIERR_INPUTLOST; a second one answers DIERR_NOTACQUIRED unless
        // Acquire was called in between, and then it succeeds.
        if (device.lostReads > 0) {
            --device.lostReads;
            device.acquired = false;
            return DIERR_INPUTLOST;
        }
        if (!device.acquired) {
            return DIERR_NOTACQUIRED;
        }
        auto* keys = static_cast<BYTE*>(data);
        // Other keys read as up. The buffer must reach past index DIK_RIGHT, as the 256 bytes of
        // the standard keyboard state do.
        for (DWORD i = 0; i < size; ++i) {
            keys[i] = 0;
        }
        // DirectInput marks a key that is down with the high bit of its byte.
        keys[DIK_LEFT] = device.leftDown ? 0x80 : 0;
        keys[DIK_RIGHT] = device.rightDown ? 0x80 : 0;
        return DI_OK;
    }
    STDMETHOD(GetDeviceData)(DWORD, LPDIDEVICEOBJECTDATA, LPDWORD, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(SetDataFormat)(LPCDIDATAFORMAT) override { return device.failDataFormat ? DIERR_INVALIDPARAM : DI_OK; }
    STDMETHOD(SetEventNotification)(HANDLE) override { return E_NOTIMPL; }
    STDMETHOD(SetCooperativeLevel)(HWND window, DWORD flags) override {
        device.cooperativeWindow = window;
        device.cooperativeFlags = flags;
        return device.failCooperativeLevel ? DIERR_INVALIDPARAM : DI_OK;
    }
    STDMETHOD(GetObjectInfo)(LPDIDEVICEOBJECTINSTANCEA, DWORD, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(GetDeviceInfo)(LPDIDEVICEINSTANCEA) override { return E_NOTIMPL; }
    STDMETHOD(RunControlPanel)(HWND, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(Initialize)(HINSTANCE, DWORD, REFGUID) override { return E_NOTIMPL; }
};
FakeKeyboard fakeKeyboard;

class FakeInput : public IDirectInputA {
public:
    STDMETHOD(QueryInterface)(REFIID, void**) override { return E_NOINTERFACE; }
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    STDMETHOD_(ULONG, Release)() override {
        ++device.inputReleases;
        return 0;
    }
    STDMETHOD(CreateDevice)(REFGUID guid, LPDIRECTINPUTDEVICEA* created, LPUNKNOWN) override {
        // A request for another device than the system keyboard fails like a missing one, so
        // asking for the wrong GUID breaks the set-up rules.
        if (device.failCreateDevice || guid != GUID_SysKeyboard) {
            return DIERR_DEVICENOTREG;
        }
        *created = &fakeKeyboard;
        return DI_OK;
    }
    STDMETHOD(EnumDevices)(DWORD, LPDIENUMDEVICESCALLBACKA, LPVOID, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(GetDeviceStatus)(REFGUID) override { return E_NOTIMPL; }
    STDMETHOD(RunControlPanel)(HWND, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(Initialize)(HINSTANCE, DWORD) override { return E_NOTIMPL; }
};
FakeInput fakeInput;

int broken = 0;

// Notes a broken rule and goes on, so one run can print several; main turns the count into the
// exit code.
void Expect(bool holds, const char* rule) {
    if (!holds) {
        std::printf("broken: %s\n", rule);
        ++broken;
    }
}

// A fresh device, set up and given the focus, as start-up and the first focus gain leave it.
void StartWithFocus() {
    // The reset comes first so that counting starts at zero; after this function a working
    // keyboard has been acquired once.
    device = Device();
    Expect(PlatformOpenKeyboard(), "a working device is set up");
    win32::AcquireKeyboard();
}

// False both when the poll could not read the device and when the left key is up, so callers that
// expect a failed read set leftDown first.
bool LeftHeldNow() {
    ArrowKeys held;
    return PlatformReadArrowKeys(&held) && held.left;
}

void SetUpForTheMainWindowWithoutAcquiring() {
    device = Device();
    Expect(PlatformOpenKeyboard(), "a working device is set up");
    Expect(device.cooperativeWindow == win32::mainWindowHandle, "the device works for the main window");
    Expect(device.cooperativeFlags == (DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), "non-exclusive, foreground only");
    Expect(device.acquires == 0, "setting up does not acquire");
    ArrowKeys held;
    Expect(!PlatformReadArrowKeys(&held), "a device never acquired is not read");
    PlatformCloseKeyboard();
}

void AFailingSetUpStepEndsItAndShutdownReleasesWhatWasMade() {
    struct Case {
        // Points at the Device flag that makes one set-up step fail, so a single loop can walk
        // through the steps in their order.
        bool Device::*failure;
        int deviceReleases;
        const char* rule;
    };
    for (const Case& c : {Case{&Device::failInput, 0, "no DirectInput: nothing to release"},
                          Case{&Device::failCreateDevice, 0, "no keyboard device: DirectInput is released"},
                          Case{&Device::failDataFormat, 1, "no data format: both are released"},
                          Case{&Device::failCooperativeLevel, 1, "no cooperative level: both are released"}}) {
        device = Device();
        device.*c.failure = true;
        Expect(!PlatformOpenKeyboard(), c.rule);
        // Shutdown must cope with a set-up that ended half way. After a failed data format, for
        // instance, both objects exist and each count must become 1; after a failed CreateDevice
        // only the DirectInput count may.
        PlatformCloseKeyboard();
        Expect(device.deviceReleases == c.deviceReleases, c.rule);
        Expect(device.inputReleases == (c.failure == &Device::failInput ? 0 : 1), c.rule);
    }
}

void TheFocusGainAcquiresAndEachPollReadsBothKeys() {
    StartWithFocus();
    device.leftDown = true;
    device.rightDown = true;
    ArrowKeys held;
    Expect(PlatformReadArrowKeys(&held) && held.left && held.right, "both keys read as held");
    device.leftDown = false;
    Expect(PlatformReadArrowKeys(&held) && !held.left && held.right, "a released key reads as released");
    // ArrowKeyHeld goes by what the last poll found, so the poll has to come before it, here and
    // in the next check.
    Expect(win32::ArrowKeyHeld(), "the right arrow alone is an arrow held for the frame's wait");
    device.rightDown = false;
    Expect(PlatformReadArrowKeys(&held) && !win32::ArrowKeyHeld(), "with both released the wait holds none");
    PlatformCloseKeyboard();
}

void AnAcquireThatFailedAtFocusGainIsNotRetriedUntilTheNextFocusChange() {
    device = Device();
    Expect(PlatformOpenKeyboard(), "a working device is set up");
    device.leftDown = true;
    device.failAcquire = true;
    win32::AcquireKeyboard();
    // Acquiring would work again from here, so a poll that wrongly retried would read the left key
    // as held and raise the count.
    device.failAcquire = false;
    const int acquires = device.acquires;
    for (int poll = 0; poll < 2; ++poll) {
        Expect(!LeftHeldNow(), "a device not acquired is not read");
    }
    Expect(device.acquires == acquires, "the polls do not acquire a device that was not lost");
    // A focus loss and a new gain together make the next attempt; the second AcquireKeyboard alone
    // is not what this case checks.
    win32::UnacquireKeyboard();
    win32::AcquireKeyboard();
    Expect(LeftHeldNow(), "the next focus gain acquires it");
    PlatformCloseKeyboard();
}

void LostInputIsAcquiredAgainAndReadInTheSamePoll() {
    StartWithFocus();
    device.leftDown = true;
    // One lost read: the poll reads, is told of the loss, acquires and reads again, which takes
    // acquires from 1 to 2.
    device.lostReads = 1;
    const int acquires = device.acquires;
    Expect(LeftHeldNow(), "a lost device is read again after acquiring it");
    Expect(device.acquires == acquires + 1, "once acquired again");

    device.lostReads = 1;
    device.failAcquire = true;
    Expect(!LeftHeldNow(), "a lost device that cannot be acquired again skips the frame");

    device.failAcquire = false;
    // A poll that tried until it succeeded would read a million times. The bound of 10 allows a
    // few retries without fixing their number.
    device.lostReads = 1000000;
    const int reads = device.reads;
    Expect(!LeftHeldNow(), "a device lost over and over skips the frame");
    Expect(device.reads - reads < 10, "and does not hold it");
    PlatformCloseKeyboard();
}

void AFocusLossGivesTheDeviceUpAndShutdownReleasesItOnce() {
    StartWithFocus();
    device.leftDown = true;
    Expect(LeftHeldNow() && win32::ArrowKeyHeld(), "a held arrow is held for the frame's wait");
    win32::UnacquireKeyboard();
    Expect(!device.acquired && !LeftHeldNow(), "a focus loss gives the device up");
    Expect(!win32::ArrowKeyHeld(), "a poll that could not read the keys leaves no arrow held for the wait");
    PlatformCloseKeyboard();
    // The second call must find nothing left to release, or the counts below become 2.
    PlatformCloseKeyboard();
    Expect(device.deviceReleases == 1 && device.inputReleases == 1, "shutdown releases each object once");
    win32::AcquireKeyboard();
    // The one acquire is that of StartWithFocus; the call after shutdown must not add another.
    Expect(device.acquires == 1 && !LeftHeldNow(), "after shutdown the device is neither acquired nor read");
}

}  // namespace

// The program's DirectInput, in place of the system's.
HRESULT WINAPI DirectInputCreateA(HINSTANCE, DWORD version, LPDIRECTINPUTA* created, LPUNKNOWN) {
    // Checked at each set-up, before the failure switch, so the case without DirectInput checks it
    // too.
    Expect(version == DIRECTINPUT_VERSION, "DirectInput is asked for version 0x0500");
    if (device.failInput) {
        return DIERR_NOTINITIALIZED;
    }
    *created = &fakeInput;
    return DI_OK;
}

int main() {
    // Any value but null will do: a fresh Device holds a null window, so a null handle here would
    // match even if the cooperative level were never set.
    win32::mainWindowHandle = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
    SetUpForTheMainWindowWithoutAcquiring();
    AFailingSetUpStepEndsItAndShutdownReleasesWhatWasMade();
    TheFocusGainAcquiresAndEachPollReadsBothKeys();
    AnAcquireThatFailedAtFocusGainIsNotRetriedUntilTheNextFocusChange();
    LostInputIsAcquiredAgainAndReadInTheSamePoll();
    AFocusLossGivesTheDeviceUpAndShutdownReleasesItOnce();
    if (broken == 0) {
        std::puts("every keyboard rule holds");
    }
    return broken == 0 ? 0 : 1;
}
