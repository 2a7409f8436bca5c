#pragma once
// Intrusive reference counting for nodes and engine objects.
//
// An object starts with one reference owned by its creator. `autorelease()` hands that reference
// to the autorelease pool, which releases it when the pool is drained at the end of the frame:
// an object created with `T::create()` and not retained by anybody (added to a parent, held in a
// RefPtr) is freed at the end of the frame. RefPtr<T> holds one reference for its lifetime.

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() {
        assert(m_refCount > 0);
        ++m_refCount;
    }
    void release();
    // Gives one reference to the current autorelease pool; returns this for chaining.
    Ref* autorelease();
    int referenceCount() const { return m_refCount; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    int m_refCount = 1;
};

// The pool of references given up with autorelease(); Director drains it once per frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object) { m_objects.push_back(object); }
    // Releases every pooled reference. Objects released here may autorelease others; those are
    // drained too before this returns.
    void drain();
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : m_ptr(p) {
        if (m_ptr)
            m_ptr->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_ptr) {}
    RefPtr(RefPtr&& o) noexcept : m_ptr(std::exchange(o.m_ptr, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& o) {
        RefPtr(o).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        RefPtr(std::move(o)).swap(*this);
        return *this;
    }
    RefPtr& operator=(T* p) {
        RefPtr(p).swap(*this);
        return *this;
    }

    void reset() {
        if (T* p = std::exchange(m_ptr, nullptr))
            p->release();
    }
    void swap(RefPtr& o) noexcept { std::swap(m_ptr, o.m_ptr); }

    // Takes over a reference the caller already owns (no retain).
    static RefPtr adopt(T* p) {
        RefPtr r;
        r.m_ptr = p;
        return r;
    }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    bool operator==(const RefPtr& o) const { return m_ptr == o.m_ptr; }
    bool operator==(const T* p) const { return m_ptr == p; }

private:
    T* m_ptr = nullptr;
};

// Creates an object with its one reference handed to the autorelease pool: the usual way to make
// nodes and actions (`auto* s = engine::makeAutoreleased<Sprite>(...)`).
template <typename T, typename... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

// Creates an object owned by the returned pointer alone.
template <typename T, typename... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

}  // namespace engine
