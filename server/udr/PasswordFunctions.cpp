// Password hashing on the server: the engine calls these functions (declared in
// functions.sql) from the competition database's procedures, so that center
// passwords are stored only as salted Argon2id hashes.
//
// libsodium's hashing is reentrant and its one-time initialisation runs under a
// function-local static, so any number of attachments may call them at once; but
// each hash takes 64 MiB, so a burst of sign-ins could take the server's memory.
// A counting semaphore shared by every attachment of the process caps the hashes
// that run at once (kMaxHashes, or QUELVO_UDR_MAX_HASHES in the server's
// environment); a call waits for a free slot up to kSlotWait and then gives up
// with a result the procedures turn into a sentence (see functions.sql).

#define FB_UDR_STATUS_TYPE ::Firebird::ThrowStatusWrapper

#include <firebird/UdrCppEngine.h>
#include <sodium.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {

// libsodium's interactive limits: 2 passes over 64 MiB (see functions.sql).
constexpr unsigned long long kOpsLimit = crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE;
constexpr size_t kMemLimit = crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE;

constexpr int kMaxHashes = 2;
constexpr std::chrono::seconds kSlotWait{20};

int maxHashes()
{
    const char* configured = std::getenv("QUELVO_UDR_MAX_HASHES");
    const int n = configured ? std::atoi(configured) : 0;
    return n > 0 ? n : kMaxHashes;
}

// A slot of the process-wide cap on concurrent hashes, held while it lives.
class HashSlot
{
public:
    HashSlot()
    {
        std::unique_lock lock(mutex());
        m_held = free().wait_for(lock, kSlotWait, [] { return running() < limit(); });
        if (m_held)
            ++running();
    }
    ~HashSlot()
    {
        if (!m_held)
            return;
        {
            const std::lock_guard lock(mutex());
            --running();
        }
        free().notify_one();
    }
    HashSlot(const HashSlot&) = delete;
    HashSlot& operator=(const HashSlot&) = delete;

    bool held() const { return m_held; }

private:
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::condition_variable& free()
    {
        static std::condition_variable c;
        return c;
    }
    static int& running()
    {
        static int n = 0;
        return n;
    }
    static int limit()
    {
        static const int n = maxHashes();
        return n;
    }

    bool m_held = false;
};

[[noreturn]] void raise(FB_UDR_STATUS_TYPE* status, const char* message)
{
    const ISC_STATUS vector[] = {isc_arg_gds, isc_random, isc_arg_string,
                                 reinterpret_cast<ISC_STATUS>(message), isc_arg_end};
    throw ::Firebird::FbException(status, vector);
}

void initSodium(FB_UDR_STATUS_TYPE* status)
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        raise(status, "quelvo_udr: libsodium could not be initialised");
}

} // namespace

// The password arrives as UTF-8 (the parameter is declared "character set utf8"):
// varchar(100) of up to 4 bytes a character. The hash is plain ASCII and shorter
// than crypto_pwhash_STRBYTES (128, terminating zero included).
// The engine's macros open class bodies that the formatter cannot see.
// clang-format off

FB_UDR_BEGIN_FUNCTION(hash_password)
    FB_UDR_MESSAGE(InMessage, (FB_VARCHAR(400), password));
    FB_UDR_MESSAGE(OutMessage, (FB_VARCHAR(128), hash));

    FB_UDR_EXECUTE_FUNCTION
    {
        (void)context;
        out->hashNull = FB_TRUE;
        if (in->passwordNull)
            return;
        initSodium(status);
        const HashSlot slot;
        if (!slot.held())
            return; // NULL: no slot freed up in time
        char hash[crypto_pwhash_STRBYTES];
        if (crypto_pwhash_argon2id_str(hash, in->password.str, in->password.length, kOpsLimit, kMemLimit) != 0)
            raise(status, "quelvo_udr: out of memory while hashing a password");
        out->hash.set(hash);
        out->hashNull = FB_FALSE;
    }
FB_UDR_END_FUNCTION

FB_UDR_BEGIN_FUNCTION(verify_password)
    FB_UDR_MESSAGE(InMessage, (FB_VARCHAR(400), password)(FB_VARCHAR(128), hash));
    FB_UDR_MESSAGE(OutMessage, (FB_SMALLINT, result));

    FB_UDR_EXECUTE_FUNCTION
    {
        (void)context;
        out->resultNull = FB_FALSE;
        out->result = 0;
        if (in->passwordNull || in->hashNull)
            return;
        initSodium(status);
        // libsodium reads the hash up to its terminating zero; anything that is not
        // a hash of its own (empty, garbage, cut short) simply fails to verify.
        const std::string hash(in->hash.str, in->hash.length);
        const HashSlot slot;
        if (!slot.held()) {
            out->result = -1; // no slot freed up in time
            return;
        }
        out->result = crypto_pwhash_str_verify(hash.c_str(), in->password.str, in->password.length) == 0 ? 1 : 0;
    }
FB_UDR_END_FUNCTION
// clang-format on

FB_UDR_IMPLEMENT_ENTRY_POINT
