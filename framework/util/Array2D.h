/*
 * Keeps a grid in one flat vector, row after row, with static helpers for limits, neighbours and
 * copying. Cell access goes through Index, which checks row and column before the vector is
 * touched. The helpers hold no state and reach the grid through its public lengths and operator().
 */
#pragma once
// A rectangular grid addressed [r, c] (row first), and the bounded navigation of grid puzzles and
// path grids. FORWARD is towards higher rows ("top"), LEFT towards lower columns.

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace Tallowpine::Util {

enum class Direction2D : int { FORWARD = 0, BACKWARD = 1, LEFT = 2, RIGHT = 3 };

template <class T>
class Array2D {
public:
    Array2D() = default;
    // The product is taken in int before the cast, so it must fit an int and must not be negative.
    Array2D(int rows, int columns, const T& fill = T{})
        : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns), fill) {}

    // Any dimension other than 0 gives the column count.
    int GetLength(int dimension) const { return dimension == 0 ? rows_ : columns_; }
    // Out-of-range cells throw std::out_of_range.
    T& operator()(int r, int c) { return cells_.at(Index(r, c)); }
    const T& operator()(int r, int c) const { return cells_.at(Index(r, c)); }

private:
    std::size_t Index(int r, int c) const {
        // The vector's own check would not be enough: in a grid of 3 rows and 4 columns, (0, 5)
        // would become index 5, which is the valid cell (1, 1).
        if (r < 0 || r >= rows_ || c < 0 || c >= columns_) throw std::out_of_range("Array2D cell out of range");
        return static_cast<std::size_t>(r * columns_ + c);
    }
    int rows_ = 0;
    int columns_ = 0;
    std::vector<T> cells_;
};

struct Array2DExtension {
    template <class T> static int RowNumber(const Array2D<T>& g) { return g.GetLength(0); }
    template <class T> static int ColumnNumber(const Array2D<T>& g) { return g.GetLength(1); }
    // Each Bound helper limits one side only. This one caps the row at the last one but lets a
    // negative row through, and gives -1 for a grid without rows.
    template <class T> static int BoundTopIndex(const Array2D<T>& g, int r) { return std::min(RowNumber(g) - 1, r); }
    template <class T> static int BoundBottomIndex(const Array2D<T>&, int r) { return std::max(0, r); }
    template <class T> static int BoundLeftIndex(const Array2D<T>&, int c) { return std::max(0, c); }
    template <class T> static int BoundRightIndex(const Array2D<T>& g, int c) { return std::min(ColumnNumber(g) - 1, c); }
    template <class T>
    static bool InBound(const Array2D<T>& g, int r, int c) {
        return 0 <= r && r < RowNumber(g) && 0 <= c && c < ColumnNumber(g);
    }
    // The same formula as Index without its check: with 4 columns, (2, 1) gives 1 + 2 * 4 = 9.
    template <class T> static int ConvertTo1DIndex(const Array2D<T>& g, int r, int c) { return c + r * ColumnNumber(g); }
    template <class T>
    static int ManhattanDistance(const Array2D<T>&, int r1, int c1, int r2, int c2) {
        return std::abs(r1 - r2) + std::abs(c1 - c2);
    }

    // The neighbour in dir, clamped into the grid: an edge cell returns itself.
    template <class T>
    static T GetValueAtDirectionBound(const Array2D<T>& g, Direction2D dir, int r, int c) {
        // Only the coordinate that moves is clamped, and only on the side it moves to; the other
        // must be in range already or the access throws. With 5 rows, FORWARD from row 4 gives
        // min(4, 5) = 4.
        switch (dir) {
            case Direction2D::FORWARD: return g(BoundTopIndex(g, r + 1), c);
            case Direction2D::BACKWARD: return g(BoundBottomIndex(g, r - 1), c);
            case Direction2D::LEFT: return g(r, BoundLeftIndex(g, c - 1));
            case Direction2D::RIGHT: return g(r, BoundRightIndex(g, c + 1));
        }
        return T{};
    }

    // The neighbour in dir, or the default value beyond the grid.
    template <class T>
    static T GetValueAtDirectionWithoutBound(const Array2D<T>& g, Direction2D dir, int r, int c) {
        // The starting cell may lie outside the grid, since only the cell reached is tested:
        // FORWARD from (-1, 0) reads (0, 0).
        switch (dir) {
            case Direction2D::FORWARD: ++r; break;
            case Direction2D::BACKWARD: --r; break;
            case Direction2D::LEFT: --c; break;
            case Direction2D::RIGHT: ++c; break;
        }
        // The caller can't tell a stored default value from a step off the grid.
        return InBound(g, r, c) ? g(r, c) : T{};
    }

    template <class T>
    static void CopyData(Array2D<T>& grid, const Array2D<T>& from) {
        // Tested before any cell is written, so a mismatch leaves the target unchanged. The
        // overload with an offset accepts a smaller source.
        if (RowNumber(grid) != RowNumber(from) || ColumnNumber(grid) != ColumnNumber(from)) {
            throw std::invalid_argument("Two arrays have to be same size");
        }
        CopyData(grid, from, 0, 0);
    }

    // from[0, 0] lands on grid[bottom, left]; cells beyond the grid throw std::out_of_range.
    template <class T>
    static void CopyData(Array2D<T>& grid, const Array2D<T>& from, int bottom, int left) {
        for (int i = 0; i < RowNumber(from); ++i) {
            // Each write is checked as it happens, so if the source sticks out, the cells copied
            // before the throw keep their new values.
            for (int j = 0; j < ColumnNumber(from); ++j) grid(bottom + i, left + j) = from(i, j);
        }
    }
};

}  // namespace Tallowpine::Util
