/*
 * Reads a sale's room lines into its document and, at the save, writes to the lines, the rooms,
 * the activity log and the reservation. Register hands Collect, Load and Write to
 * SaleDocumentParts; Collect makes a TStaySave or null, and Write looks for that part again among
 * the document's kinds. The optional Rooms steers Write: true claims the rooms and marks them,
 * false frees them and checks a hotel's stay out, empty leaves them alone. The order in Write
 * matters: the log looks for lines whose FIM is still null, and rooms are claimed before they are
 * marked.
 */
#include "services/stays/SaleDocumentStayPart.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleBusinessFacts.h"
#include "sales/SaleDocumentKindSale.h"
#include "sales/SaleDocumentParts.h"
#include "sales/SaleDocumentSave.h"
#include "sales/SaleLines.h"

#include <memory>

namespace SaleDocumentStayPart {

namespace {

using SaleDocumentParts::TSaving;

// Takes the first column of that name, whatever its case. A column absent from the row gives an
// invalid QVariant, which IsNull treats like a stored null, so callers need not tell the two
// apart.
QVariant ValueOf(const QList<QPair<QString, QVariant>>& row, const QString& column)
{
    for (const auto& [name, value] : row)
        if (name.compare(column, Qt::CaseInsensitive) == 0) return value;
    return {};
}

bool IsNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

QDateTime Moment(const QVariant& v)
{
    if (IsNull(v)) return QDateTime();
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime() : rtl::DateTimeToQDateTime(v.toDouble());
}

void Load(TDatabase& db, SaleDocument::TSaleDocument& d)
{
    auto stay = std::make_shared<TStay>();
    // The inner join leaves out lines without a product. The indexes r[0] to r[5] below follow the
    // order of the select list, so a column added in the middle shifts them; a null room number or
    // guest count becomes 0 through toInt.
    for (const QVariantList& r : data::CachedRows(
             db,
             QStringLiteral("select i.COD_VENDAITEM, i.COD_PRODUTO, p.PROD_APTO, i.QTDE_PESSOAS, i.INICIO, "
                            "i.FIM from VENDAITEM i join PRODUTOS p on p.COD_PRODUTO = i.COD_PRODUTO "
                            "where i.NOTA_FISCAL = ? and p.PROD_TIPOITEM = 'APARTAMENTO' and "
                            "i.QTDECANCELADA is null order by i.COD_VENDAITEM"),
             {d.Header.NotaFiscal}))
        stay->Rooms << TRoom{r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt(), Moment(r[4]), Moment(r[5])};
    // A sale without room lines gets no TStay at all rather than an empty one, so a reader of the
    // document must expect the part to be absent.
    if (!stay->Rooms.isEmpty()) d.Kinds.push_back(stay);
}

// The stay's check-out in the activity log, once its rows are written.
void CheckOutLog(TDatabase& db, const SaleDocumentSave::TDocument& in)
{
    TQuery room(&db);
    // Looks for a room line that is still open, so it has to run before Write sets FIM; afterwards
    // the same query would find nothing for this stay.
    room.SQL.SetText(
        QStringLiteral("select produtos.prod_apto,VENDAITEM.qtde from vendaitem left join produtos on "
                       "(vendaitem.cod_produto=produtos.cod_produto) "
                       "left join venda on (vendaitem.nota_fiscal=venda.nota_fiscal) where vendaitem.qtdecancelada "
                       "is null "
                       "and venda.excluido is null and venda.status<>'CANCELADO' AND PRODUTOS.prod_apto is not null "
                       "and vendaitem.fim is null and vendaitem.nota_fiscal=:pNotafiscal"));
    room.ParamByName(QStringLiteral("pNotafiscal")).SetValue(in.Document);
    room.Open();
    // One row is read, so the log names one room. With no open room line the log row is still
    // written, with an empty room and a null quantity.
    const QString apto = room.Eof() ? QString() : room.Fields(0)->AsString();
    const QVariant qtde = room.Eof() ? QVariant() : room.Fields(1)->Value();
    room.Close();
    const QString name =
        db.QueryValue(QStringLiteral("select nome_razao from clientes where cod_cliente=?"), {in.Customer}).toString();
    // The people shown are the line's QTDE: room 12 with quantity 2 gives "CHECK-OUT APTO:12
    // PESSOAS:2 CLIENTE:" and the name, a null quantity shows as 0, and the whole text is cut to
    // 150 characters.
    db.ExecSQL(QStringLiteral("insert into cad_log "
                              "(usuario_codigo,log_tipo,log_nf,cod_cliente,log_apto,log_qtde,log_valor,log_data,"
                              "log_descricao) values (?,?,?,?,?,?,0,?,?)"),
               {in.UserCode, QStringLiteral("CHECK-OUT"), in.Document, in.Customer, apto, qtde,
                QDateTime::currentDateTime(),
                (QStringLiteral("CHECK-OUT APTO:") + apto + QStringLiteral(" PESSOAS:") +
                 rtl::FloatToStr(qtde.toDouble()) + QStringLiteral(" CLIENTE:") + name)
                    .left(150)});
}

// The stay's rooms held for this transaction: a room another open stay holds by a line still
// running is refused with its name. The check-in asked whether the room was free before; two
// receptions may both have been told so.
void ClaimRooms(TDatabase& db, const QVariant& sale)
{
    TQuery q(&db);
    // The lock keeps these product rows until the transaction ends, so a second reception cannot
    // claim the same room in between. Locking in product order makes two saves with several rooms
    // in common take them in the same sequence, instead of each holding one the other waits for.
    q.SQL.SetText(QStringLiteral(
        "select p.cod_produto, p.nome_produto, coalesce(p.prod_apto_ocupado,'N') from produtos p where "
        "p.prod_tipoitem='APARTAMENTO' and p.cod_produto in (select vendaitem.cod_produto from vendaitem where "
        "vendaitem.nota_fiscal=:pNota) order by p.cod_produto with lock"));
    q.ParamByName(QStringLiteral("pNota")).SetValue(sale);
    for (q.Open(); !q.Eof(); q.Next()) {
        // A room not marked 'S' counts as free without a look at other sales' lines.
        if (q.Fields(2)->AsString() != QLatin1String("S")) continue;
        // The mark does not say who holds the room, so the holder is looked up: another sale, open
        // (BO_ORCAMENTO 'S') and not deleted, with a line neither ended nor cancelled. A marked
        // room without such a sale is accepted.
        const QVariant other = db.QueryValue(
            QStringLiteral("select first 1 i.nota_fiscal from vendaitem i join venda v on v.nota_fiscal=i.nota_fiscal "
                           "where i.cod_produto=? and i.nota_fiscal<>? and v.bo_orcamento='S' and "
                           "coalesce(v.excluido,'N')<>'S' and i.fim is null and i.qtdecancelada is null"),
            {q.Fields(0)->AsInteger(), sale});
        if (!other.isNull())
            throw rtl::Exception(QStringLiteral("Apartamento ") + q.Fields(1)->AsString().trimmed() +
                                 QStringLiteral(" Ocupado em outra estadia.\rEscolha outro!"));
    }
}

void Write(TDatabase& db, const TSaving& s)
{
    const SaleDocumentSave::TDocument& in = s.Document;
    const TStaySave* part = SaleDocumentParts::Find<TStaySave>(in.Kinds);
    if (!part) return;
    // True for a hotel's stay whose Rooms is present and false. An altered document has Rooms
    // empty and is no check-out; a rental with Rooms false frees its rooms below without a log row
    // or an ended line.
    const bool checkOut = part->Stay && part->Rooms && !*part->Rooms;
    // The check-out's log row: written when the stay frees its rooms, not at its check-in or an
    // edit of the open stay.
    if (checkOut) CheckOutLog(db, in);
    // A stay checked out ends its open room line at the check-out: the line would run on, and the
    // browser's undo of a check-out opens it again.
    if (checkOut) {
        // The line ends at the DT_VENDA being saved, so both carry the same moment; the clock is
        // used when the row lacks the column or holds null.
        const QVariant checkout = ValueOf(s.Row, QStringLiteral("DT_VENDA"));
        const QVariant end = IsNull(checkout) ? QVariant(QDateTime::currentDateTime()) : checkout;
        for (const QVariantList& l : data::CachedRows(
                 db,
                 QStringLiteral("SELECT COD_VENDAITEM FROM VENDAITEM WHERE NOTA_FISCAL = ? AND FIM IS NULL AND "
                                "QTDECANCELADA IS NULL AND COD_PRODUTO IN (SELECT P.COD_PRODUTO FROM PRODUTOS P "
                                "WHERE P.PROD_TIPOITEM = 'APARTAMENTO')"),
                 {s.Key})) {
            SaleLines::TLineEdit e = SaleDocumentSave::LineByKey(s.Key.toInt(), l.value(0).toInt());
            e.Columns = {{QStringLiteral("FIM"), end}};
            SaleLines::WriteLineEdit(db, e);
        }
    }
    // The rooms of a stay or a rental; a room another reception gave meanwhile is refused here.
    if (part->Rooms && *part->Rooms) ClaimRooms(db, s.Key);
    // Runs after ClaimRooms, whose exception leaves before any room is marked or the reservation
    // is deleted.
    if (part->Rooms) MarkRooms(db, s.Key, *part->Rooms);
    // The reservation turned into this check-in goes with it.
    if (part->Reservation >= 0)
        db.ExecSQL(QStringLiteral("delete from cad_reserva where reserva_codigo=?"), {part->Reservation});
}

} // namespace

// For a business that holds rooms, a new proposal gives Rooms true (check-in), a new sale that is
// no proposal gives false (rooms freed), and an altered document leaves it empty. Null is returned
// when there is no stay, no room decision and no reservation; a reservation code of 0 or more
// counts as one.
std::shared_ptr<const TStaySave> Collect(const QString& business, bool proposal, bool altering, int reservation)
{
    const SaleBusiness::TFatosDoRamo fatos = SaleBusiness::FatosDoRamo(business);
    const bool stay = fatos.ChecksOut;
    auto part = std::make_shared<TStaySave>();
    part->Stay = stay;
    if (!altering && fatos.HoldsRooms) part->Rooms = proposal;
    part->Reservation = reservation;
    if (!stay && !part->Rooms && reservation < 0) return nullptr;
    return part;
}

// Cancelled lines count here too, as they do in ClaimRooms, so the rooms marked are the same set
// that was claimed.
void MarkRooms(TDatabase& db, const QVariant& sale, bool occupied)
{
    db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET PROD_APTO_OCUPADO=? WHERE COD_PRODUTO IN (select "
                              "vendaitem.cod_produto from vendaitem join produtos p on "
                              "p.cod_produto=vendaitem.cod_produto where vendaitem.nota_fiscal=? and "
                              "p.prod_tipoitem='APARTAMENTO')"),
               {occupied ? QStringLiteral("S") : QStringLiteral("N"), sale});
}

void Register()
{
    SaleDocumentParts::TPart part;
    part.Name = QStringLiteral("estadia");
    part.Collect = [](const SaleDocumentParts::TCollecting& c) -> std::shared_ptr<const SaleDocument::TKindPart> {
        // The document's Source is what Collect takes as the reservation code, and Write deletes
        // that CAD_RESERVA row.
        return Collect(c.Business, c.Proposal, c.Altering, c.Source);
    };
    part.Load = Load;
    part.Write = Write;
    SaleDocumentParts::Register(part);
}

} // namespace SaleDocumentStayPart
