#pragma once
// The consumer note's marks on its sale as the queue program issues it: the columns each line
// declared, the note's key, number and series, and its state before and after transmission.
// Each inside the caller's transaction; a gone sale or line writes nothing.

#include <QDateTime>
#include <QString>
#include <QVariant>

class TDatabase;

namespace SaleDocumentSave {

// What a line declared on the note: the fiscal quantity (also the quantity transmitted), the gross
// and the discount transmitted.
struct TDeclaredLine {
    double Qt = 0, Bruto = 0, Desc = 0;
};
void StoreDeclaredLine(TDatabase& db, int sale, int item, const TDeclaredLine& d);

// The sale's CHAVE and MODELO as they are given (null clears them).
void SetNoteKeyAndModel(TDatabase& db, int sale, const QVariant& key, const QVariant& model);

// A key given to a sale that has none (its CHAVE empty or blank): CHAVE and NOTA_CHAVE_NFE, the key's
// digits. False, with nothing written, when the sale keeps its own.
bool KeyWhenNone(TDatabase& db, int sale, const QString& key, const QString& digits);

// The consumer note numbered and sent for transmission: its number and series, model 65, not
// transmitted, 'PENDENTE' unless already 'EMITIDA'.
void MarkNotePending(TDatabase& db, int sale, const QString& number, const QString& series);

// The note's number given back (NF_EMISSOR empty); with `key` the key too.
void DropNoteNumber(TDatabase& db, int sale, bool key);

// The note authorised: its number and series, transmitted, 'EMITIDA', the issue and transmission
// dates.
void MarkNoteIssued(TDatabase& db, int sale, const QString& number, const QString& series, const QDateTime& issued,
                    const QDateTime& transmitted);

} // namespace SaleDocumentSave
