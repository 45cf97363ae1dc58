#pragma once
// What a kind of business adds to a sale (a stay's rooms and its check-out, a rental's
// containers) is a part of the document declared by the kind's own folder: the folder registers
// its part once at start-up, the document's Load reads it into the document and the document's
// save checks and writes it inside its own transaction, so the sale's folder knows no hotel,
// container or car park. Every callback may be left empty.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

class TDatabase;
namespace SaleDocument {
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

struct TPart {
    QString Name;
    // The kind's rows of a loaded sale into SaleDocument::TSaleDocument::Kinds (nothing when the
    // sale has none).
    std::function<void(TDatabase&, SaleDocument::TSaleDocument&)> Load;
    // Before the save writes anything: raises to refuse the save, which then writes nothing.
    std::function<void(TDatabase&, const TSaving&)> Validate;
    // After the header, the lines and the instalments are written, in the save's transaction: the
    // kind's own rows. What it raises rolls the whole save back.
    std::function<void(TDatabase&, const TSaving&)> Write;
};

// A part of the same name replaces the one registered before.
void Register(const TPart& part);
// The parts registered, in the order they were first registered.
QList<TPart> Parts();

} // namespace SaleDocumentParts
