#pragma once
// The stock journal CAD_UPDATE: every stock change of a document is written as structured rows
// (document, which update, how) and applied by fixed parameterised statements, so that nothing
// read back from the table is ever executed. Both the desktop program and the queue program
// write and replay the rows through this unit; it has no screens.

#include <QString>
#include <QStringList>

class TDatabase;

namespace DadosEstoque {

// The five updates a document can ask for, in the order they are written and applied.
inline const QString kPhysical = QStringLiteral("ESTOQUE");
inline const QString kFiscal = QStringLiteral("FISCAL");
inline const QString kCost = QStringLiteral("CUSTO");
inline const QString kDepotPhysical = QStringLiteral("DEP_ESTOQUE");
inline const QString kDepotFiscal = QStringLiteral("DEP_FISCAL");

// What the caller describes of one document, and the company settings in force when it is
// written (they are kept with the rows, so a later replay applies them as they were).
struct TStockRequest {
    int Document = 0;             // VENDA.NOTA_FISCAL
    QString Mode;                 // "S": physical and fiscal; "SOMENTE": fiscal only; else physical
    QString Direction;            // "ENTRADA": the cost is recomputed
    QString LogText;              // PROD_TIPOLOG of each changed product
    bool Reverse = false;         // undoes the document
    int UserCode = 0;             // USUARIO_LOG of each changed product
    bool LastCost = false;        // EMPRESA.ULTIMOCUSTO = "S"
    bool QuotesMoveExits = false; // the lines of business whose quotes and orders move exits
};

// The updates a request asks for, in order.
QStringList UpdateKinds(const TStockRequest& request);
// True for the lines of business whose open quotes and orders move exits.
bool QuotesMoveExits(const QString& lineOfBusiness);

// Writes the request's rows in one transaction and returns their keys. Raises with the
// database's message when they cannot be written; then none is.
QList<int> Record(TDatabase& db, const TStockRequest& request);

// Applies the given rows at once, in the caller's transaction when one is open (each row under a
// savepoint of its own); raises on the first that cannot be applied.
void Apply(TDatabase& db, const QList<int>& keys);

struct TReplayResult {
    int Applied = 0;
    int Pending = 0;    // left for a later call by a lock conflict
    QList<int> Failed;  // marked "ERRO" by this call
    QStringList Errors; // their messages, in the same order
};

// Applies every pending row in key order, whoever wrote it. Each row is deleted in the
// transaction that applies it, so it applies once even when several stations replay at the
// same moment; a lock conflict rolls both back and leaves the row pending; any other failure
// marks it "ERRO" with the database's message, and it is not tried again.
TReplayResult Replay(TDatabase& db);

// The statement of one update and its parameters, as Replay runs it once for each product the
// document moves, with that product's key as the last parameter. Raises rtl::Exception for an
// unknown kind.
struct TStatement {
    QString Sql;
    QVariantList Params;
};
TStatement Statement(const QString& kind, const TStockRequest& request);

// One product's stock moved at once, outside a document's journal rows: a point-of-sale line, a
// delivery of a finished product. Each movement is one fixed parameterised statement.
struct TProductMove {
    int Product = 0;         // PRODUTOS.COD_PRODUTO
    double Quantity = 0;     // added to the stock; negative takes it out
    int Depot = 0;           // above 0: the product's row of that depot in CAD_DEPESTOQUEPROD
    bool Components = false; // moves the kit's components (KIT_QTDE times the quantity each) in
                             // PRODUTOS instead of the product itself
    QString OnlyKind;        // when set, only a product whose PROD_TIPOITEM is this kind moves
    QString LogText;         // PROD_TIPOLOG; empty leaves the column as it is
    int UserCode = 0;        // USUARIO_LOG; 0 leaves the column as it is
    QString Reason;          // PROD_MOTIVOCANC; empty clears it
};

// Runs the movement in the caller's transaction when one is open (else in one of its own) and
// returns the number of stock rows it changed. Raises with the database's message on failure, and
// data::ERowBusy (its message names the product) when another station held the row throughout, or
// when the update kept changing none of the rows that are there.
int MoveProduct(TDatabase& db, const TProductMove& move);
// The same for a caller that needs no count (a line rung up): one engine call fewer, which is a
// round trip on a server.
void MoveProductUncounted(TDatabase& db, const TProductMove& move);
// The statement MoveProduct runs, for tests and the log.
TStatement MoveStatement(const TProductMove& move);

} // namespace DadosEstoque
