#pragma once
// A screen's dataset bound to the document's draft it shows, for the life of the binding: the
// writers of the header, of the money rows and of the point of sale's sale row find their draft
// through the dataset alone, so the routines they serve keep taking the dataset. A dataset bound to no draft (a
// routine's own, a test's plain one) finds none and is written by its own edit and post.

#include <map>

class TDataSet;

namespace CadVendaVinculo {

template <class TDraft> class TVinculo {
public:
    TVinculo(const TDataSet& rows, TDraft& draft) : rows_(rows) { Vinculos()[&rows] = &draft; }
    ~TVinculo() { Vinculos().erase(&rows_); }
    TVinculo(const TVinculo&) = delete;
    TVinculo& operator=(const TVinculo&) = delete;

    // The draft `rows` is bound to, or none.
    static TDraft* De(const TDataSet& rows)
    {
        const auto it = Vinculos().find(&rows);
        return it == Vinculos().end() ? nullptr : it->second;
    }

private:
    static std::map<const TDataSet*, TDraft*>& Vinculos()
    {
        static std::map<const TDataSet*, TDraft*> bound;
        return bound;
    }

    const TDataSet& rows_;
};

} // namespace CadVendaVinculo
