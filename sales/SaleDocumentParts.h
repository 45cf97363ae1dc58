#pragma once
// What a kind of business adds to a sale (a stay's rooms and its check-out, a rental's
// containers) is a part of the document declared by the kind's own folder: the folder registers
// its part once at start-up, the document's Load reads it into the document and the document's
// save checks and writes it inside its own transaction, so the sale's folder knows no hotel,
// container or car park. Every callback may be left empty. A kind that writes a sale of its own,
// outside a screen's save (a parking entry, a service order's export), hands the document its typed
// rows instead (sales/SaleDocumentKindSale).

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class TDatabase;
namespace SaleDocument {
struct TKindPart;
struct TSaleDocument;
}
namespace SaleDocumentSave {
struct TDocument;
}

namespace SaleDocumentParts {

// What the save hands a part: the document as its screen left it, the header's row with the
// save's own columns (number, partial receipts) and the sale's key.
struct TSaving {
    const SaleDocumentSave::TDocument& Document;
    const QList<QPair<QString, QVariant>>& Row;
    QVariant Key;
};

// What the screen knows of the document as it collects it for the save: each kind makes its part
// of the save from it.
struct TCollecting {
    QString Business;      // the company's line of business (EMPRESA_RAMOATIVIDADE)
    bool Proposal = false; // the header is still a proposal (BO_ORCAMENTO 'S')
    bool Altering = false; // a stored document altered
    int Source = -1;       // the record the document was opened from; -1: none
};

using TKinds = std::vector<std::shared_ptr<const SaleDocument::TKindPart>>;

struct TPart {
    QString Name;
    // The kind's part of a save (TDocument::Kinds); null when the kind adds nothing to it.
    std::function<std::shared_ptr<const SaleDocument::TKindPart>(const TCollecting&)> Collect;
    // The kind's rows of a loaded sale into SaleDocument::TSaleDocument::Kinds (nothing when the
    // sale has none).
    std::function<void(TDatabase&, SaleDocument::TSaleDocument&)> Load;
    // Before the save writes anything: raises to refuse the save, which then writes nothing.
    std::function<void(TDatabase&, const TSaving&)> Validate;
    // After the header, the lines and the instalments are written, in the save's transaction: the
    // kind's own rows. What it raises rolls the whole save back.
    std::function<void(TDatabase&, const TSaving&)> Write;
};

// The kinds' parts of a save, in the order their parts were registered.
TKinds Collect(const TCollecting& c);

// The kind's part of type T among a save's; null when the save has none.
template <class T> const T* Find(const TKinds& kinds)
{
    for (const auto& k : kinds)
        if (const T* t = dynamic_cast<const T*>(k.get())) return t;
    return nullptr;
}

// A part of the same name replaces the one registered before.
void Register(const TPart& part);
// The parts registered, in the order they were first registered.
QList<TPart> Parts();

} // namespace SaleDocumentParts
