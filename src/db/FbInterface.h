#pragma once

// Firebird's own C++ interface as the connection layer's files use it: the master
// interface, a throwing status per call, and a holder that owns one reference to an
// interface, so that no failure on the way leaks it.

#include <firebird/Interface.h>

#include <utility>

namespace fb = Firebird;

// The client library's master interface, fetched once.
inline fb::IMaster* fbMaster()
{
    static fb::IMaster* const instance = fb::fb_get_master_interface();
    return instance;
}

// A status wrapper that throws FbException on any error; one per call.
struct FbStatus
{
    fb::IStatus* status = fbMaster()->getStatus();
    fb::ThrowStatusWrapper wrapper{status};

    FbStatus() = default;
    FbStatus(const FbStatus&) = delete;
    FbStatus& operator=(const FbStatus&) = delete;
    ~FbStatus() { status->dispose(); }
    fb::ThrowStatusWrapper* operator&() { return &wrapper; }
};

// Owns one reference to a Firebird interface and gives it up when it goes: release()
// for a reference-counted interface, dispose() for a disposable one (a parameter
// block builder). The calls that end an interface (close, commit, rollback, free,
// detach) give up the reference themselves when they succeed: ended() follows them,
// so that the holder lets go without giving it up twice; when they fail, the holder
// still releases it.
template <typename T> class FbRef
{
public:
    FbRef() = default;
    explicit FbRef(T* interface) : m_interface(interface) {}
    FbRef(FbRef&& other) noexcept : m_interface(std::exchange(other.m_interface, nullptr)) {}
    FbRef& operator=(FbRef&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.m_interface, nullptr));
        return *this;
    }
    FbRef(const FbRef&) = delete;
    FbRef& operator=(const FbRef&) = delete;
    ~FbRef() { reset(); }

    T* get() const { return m_interface; }
    T* operator->() const { return m_interface; }
    explicit operator bool() const { return m_interface != nullptr; }

    void reset(T* interface = nullptr)
    {
        if (T* old = std::exchange(m_interface, interface)) {
            if constexpr (requires { old->release(); })
                old->release();
            else
                old->dispose();
        }
    }
    // The interface was ended by a call that gave up the reference itself.
    void ended() { m_interface = nullptr; }

private:
    T* m_interface = nullptr;
};
