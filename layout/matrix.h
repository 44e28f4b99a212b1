// A sparse two-dimensional matrix of object pointers keyed by column x and row y, with an
// iterator over a snapshot of its contents. Matrix order is x ascending, then y ascending.
// The matrix deletes objects only when told; it is not copyable (copies would share the
// inner maps).
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "mfc/geometry.h"

template <class T>
class QV_CMatrix {
public:
    using Column = std::map<int, T*>;

    QV_CMatrix() = default;
    QV_CMatrix(const QV_CMatrix&) = delete;
    QV_CMatrix& operator=(const QV_CMatrix&) = delete;
    // Frees the inner maps; the objects are left alone.
    virtual ~QV_CMatrix() {
        for (auto& [x, column] : m_Map) delete column;
    }

    // Appends every object in matrix order (without emptying `out`).
    virtual void GetObjects(std::vector<T*>& out) {
        for (auto& [x, column] : m_Map)
            for (auto& [y, object] : *column) out.push_back(object);
    }
    // Stores the object only where the position is free; the maxima grow either way.
    virtual void SetAt(T* object, int x, int y) {
        Column*& column = m_Map[x];
        if (!column) column = new Column();
        if (column->try_emplace(y, object).second) ++m_RowUse[y];
        m_MaxX = std::max(m_MaxX, x);
        m_MaxY = std::max(m_MaxY, y);
    }
    virtual T* GetAt(int x, int y) {
        auto c = m_Map.find(x);
        if (c == m_Map.end()) return nullptr;
        auto o = c->second->find(y);
        return o == c->second->end() ? nullptr : o->second;
    }
    // (columns, rows): the largest indexes in use plus one; (1, 1) when empty.
    virtual CSize GetSize() { return CSize(m_MaxX + 1, m_MaxY + 1); }
    virtual void RemoveAt(int x, int y, bool deleteObject) {
        auto c = m_Map.find(x);
        if (c == m_Map.end()) return;
        auto o = c->second->find(y);
        if (o == c->second->end()) return;
        T* object = o->second;
        c->second->erase(o);
        DropRow(y);
        if (c->second->empty()) {
            delete c->second;
            m_Map.erase(c);
        }
        if (deleteObject) delete object;
        UpdateGridSize();
    }
    // Takes the object out of the first position holding it; never deletes it.
    virtual void Remove(T* object) {
        for (auto c = m_Map.begin(); c != m_Map.end(); ++c) {
            for (auto o = c->second->begin(); o != c->second->end(); ++o) {
                if (o->second != object) continue;
                DropRow(o->first);
                c->second->erase(o);
                if (c->second->empty()) {
                    delete c->second;
                    m_Map.erase(c);
                }
                UpdateGridSize();
                return;
            }
        }
    }
    virtual void RemoveAll(bool deleteObjects) {
        std::map<int, Column*> map;
        map.swap(m_Map);
        m_RowUse.clear();
        for (auto& [x, column] : map) {
            if (deleteObjects)
                for (auto& [y, object] : *column) delete object;
            delete column;
        }
        UpdateGridSize();
    }

    // The columns present, in order (for walks that visit only what is there).
    const std::map<int, Column*>& GetColumns() const { return m_Map; }

protected:
    virtual void UpdateGridSize() {
        m_MaxX = 0;
        m_MaxY = 0;
        if (m_Map.empty()) return;
        m_MaxX = std::max(0, m_Map.rbegin()->first);
        if (!m_RowUse.empty()) m_MaxY = std::max(0, m_RowUse.rbegin()->first);
    }

    std::map<int, Column*> m_Map;
    int m_MaxX = 0;
    int m_MaxY = 0;

private:
    void DropRow(int y) {
        auto r = m_RowUse.find(y);
        if (r != m_RowUse.end() && --r->second == 0) m_RowUse.erase(r);
    }
    // How many objects each row holds, so the largest row is known without a walk.
    std::map<int, int> m_RowUse;
};

// Walks a snapshot of a matrix's objects taken at construction.
template <class T>
class QV_CMatrixIterator {
public:
    explicit QV_CMatrixIterator(QV_CMatrix<T>& matrix) { matrix.GetObjects(m_Objects); }
    QV_CMatrixIterator(const QV_CMatrixIterator&) = default;
    QV_CMatrixIterator& operator=(const QV_CMatrixIterator&) = default;
    virtual ~QV_CMatrixIterator() = default;

    virtual void First() { m_Position = 0; }
    virtual void Last() { m_Position = m_Objects.empty() ? 0 : m_Objects.size() - 1; }
    virtual void Next() {
        if (m_Position < m_Objects.size()) ++m_Position;
    }
    virtual void Prev() {
        if (m_Position > 0) --m_Position;
    }
    virtual bool IsEmpty() { return m_Objects.empty(); }
    virtual bool IsFirst() { return m_Position == 0; }
    virtual bool IsDone() { return m_Position >= m_Objects.size(); }
    virtual long Count() { return static_cast<long>(m_Objects.size()); }
    // Null once the walk is done.
    virtual T* GetCurrent() { return IsDone() ? nullptr : m_Objects[m_Position]; }

private:
    std::vector<T*> m_Objects;
    std::size_t m_Position = 0;
};
