/*
 * Checks and writes the delivery of one sale item, either a numbered container or a quantity of
 * goods. Open loads the item, picks its layout and finds the other half of a pair; LookupFirst,
 * LookupSecond and SizeShown answer for the form and container numbers typed. Validate then judges
 * the whole entry and Save writes it in one transaction. Save does not repeat those checks, so
 * Validate has to pass first. Both work from the same TOpening, whose Carried and Carried2 numbers
 * tell a changed container from one the item already had.
 */
#include "services/stays/cadEntregaRules.h"

#include "core/DadosEstoque.h"
#include "core/Funcoes/FuncoesU.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleDocumentMarks.h"
#include "services/stays/ControleOSRules.h"
#include "services/stays/RentalDelivery.h"
#include "services/stays/StayModel.h"
#include "services/stays/StaysRows.h"

#include <cmath>
#include <set>

namespace cadEntregaRules {

namespace {

namespace EntregaRows = StaysRows;
namespace EntregaDoc = RentalDelivery;

// Typed letters go through the block rules' own function, so that they compare with the letters
// stored for the blocks.
QString EntregaLetter(const QString& typed) { return ControleOSRules::Letter(typed); }

// Nine digits at most fit an int, so a longer text is cut instead of overflowing. A text without
// digits gives 0, which is why callers test EntregaBlank where the difference matters.
int EntregaNumber(const QString& text) { return FuncoesU::OnlyDigits(text).left(9).toInt(); }
// Judged by digits: "abc" is blank, "0" is not.
bool EntregaBlank(const QString& text) { return FuncoesU::OnlyDigits(text).isEmpty(); }

QString EntregaBlockLine(const ControleOSRules::TBlock& b)
{
    return QStringLiteral("Data: ") + (b.Start.isNull() ? QString() : b.Start.toString(QStringLiteral("dd/MM/yyyy"))) +
           QStringLiteral(" Início: ") + ControleOSRules::NumberText(b.First) + QStringLiteral(" Fim: ") +
           ControleOSRules::NumberText(b.Last);
}

// The use check of a number found in a block.
void EntregaUseCheck(TDatabase& db, TPanel& p, int number, const QString& letter, int sale)
{
    const QList<TUse> uses = Uses(db, number, letter, sale);
    if (uses.isEmpty()) return;
    // The warning overwrites the two block lines set by the lookup, but Block stays, as the number
    // does belong to that block.
    p.Line1 = QStringLiteral("Utilizada por ") + uses.first().Name;
    p.Line2 = QStringLiteral("OS JÁ UTILIZADA!");
    p.Red = true;
    // The leading 1 sorts machine rentals before the other kinds in Uses, so looking at the first
    // use is enough to know whether there is one.
    p.MachineRental = uses.first().Kind.startsWith(QLatin1Char('1'));
}

void EntregaNotRegistered(TPanel& p)
{
    // No block can be named for this number. NotRegistered is kept apart from Red, which is also
    // set for a number already used.
    p.Block = -1;
    p.Line1 = QStringLiteral("ATENÇÃO!");
    p.Line2 = ControleOSRules::kNotRegistered;
    p.Red = true;
    p.NotRegistered = true;
}

} // namespace

// Empty when the sale has no such item. The SERVICO_LISTA, TAMANHO_LISTA and OS_LISTA columns read
// below are not in the select given here; ForListedLine supplies them.
std::optional<TRow> LoadRow(TDatabase& db, int sale, int item)
{
    std::optional<TRow> out;
    // DIAS_LISTA has two meanings. For a numbered unit, or an item without product, it is the
    // rental days; for goods it is the quantity still to deliver with its unit, so 10 ordered and
    // 4 delivered in KG gives "6.000 KG". RemainingOf takes that text apart again.
    EntregaRows::ForListedLine(
        db, sale, item,
        QStringLiteral(
            "case when p.prod_apto>0 or i.cod_produto is null then cast(i.vendaitem_diaslocacao as varchar(30)) "
            "else cast(cast(coalesce(i.qtde,0)-coalesce(i.vendaitem_totalentregue,0) as numeric(18,3)) as "
            "varchar(20))||' '||coalesce(i.unidade,'') end as dias_lista, "
            "i.vendaitem_combinada, i.vendaitem_codcombinada, i.inicio, v.cod_cliente, i.cod_funcionario, "
            "v.nr_orcamento, v.total_liquido, i.qtde, i.cod_produto, p.prod_apto, p.cod_vasilhame, "
            "i.vendaitem_nr_cacamba, i.vendaitem_tamanho, i.vendaitem_ref_notafiscal, "
            "i.vendaitem_ref_cod_vendaitem, "
            "i.vendaitem_ref_combinada, i.deposito_codigo, i.tpcomissao_codigo, i.vendaitem_falarcom, "
            "i.veic_codigo_entrega"),
        QString(), [&](const EntregaRows::TRow& r) {
            TRow t;
            t.Sale = sale;
            t.Item = item;
            t.Servico = r.Text("SERVICO_LISTA");
            t.Tamanho = r.Text("TAMANHO_LISTA");
            t.NotaFiscal = r.Text("OS_LISTA");
            t.DiasLocacao = r.Text("DIAS_LISTA");
            t.Combinada = r.Text("VENDAITEM_COMBINADA").trimmed();
            t.PairCode = r.Int("VENDAITEM_CODCOMBINADA");
            t.DtVenda = t.Inicio = r.Date("INICIO");
            t.Customer = r.Int("COD_CLIENTE");
            t.Driver = r.Int("COD_FUNCIONARIO");
            t.QuoteNumber = r.Int("NR_ORCAMENTO");
            t.Total = r.Money("TOTAL_LIQUIDO");
            t.Qtde = r.Double("QTDE");
            t.Product = r.Int("COD_PRODUTO");
            t.ProdApto = r.Int("PROD_APTO");
            t.Vasilhame = r.Int("COD_VASILHAME");
            // Kept as a variant, so that Open can tell an item without a container number from one
            // with number 0.
            t.Cacamba = r.Value("VENDAITEM_NR_CACAMBA");
            t.RequestedSize = r.Text("VENDAITEM_TAMANHO");
            t.RefSale = r.Int("VENDAITEM_REF_NOTAFISCAL");
            t.RefItem = r.Int("VENDAITEM_REF_COD_VENDAITEM");
            t.RefPair = r.Int("VENDAITEM_REF_COMBINADA");
            t.Deposito = r.Value("DEPOSITO_CODIGO");
            t.Comissao = r.Value("TPCOMISSAO_CODIGO");
            t.FalarCom = r.Text("VENDAITEM_FALARCOM");
            t.Vehicle = r.Int("VEIC_CODIGO_ENTREGA");
            out = t;
        });
    return out;
}

// A container item either has a size or still carries the placeholder text beginning with
// "INFORMAR N", ten characters long. Anything else, an empty row included, is delivered by
// quantity.
TLayout LayoutOf(const TRow& row)
{
    if (!row.Tamanho.trimmed().isEmpty() || row.Servico.left(10) == QStringLiteral("INFORMAR N"))
        return TLayout::Container;
    return TLayout::Quantity;
}

// Splits at the first blank: "6.000 KG" gives Unit "KG", Shown "6,000" and Value 6. Without a
// blank the whole text is the number and Unit stays empty; a text that is no number gives 0.
TRemaining RemainingOf(const QString& diasLocacao)
{
    TRemaining r;
    const qsizetype blank = diasLocacao.indexOf(QLatin1Char(' '));
    const QString number = blank < 0 ? diasLocacao : diasLocacao.left(blank);
    // Two characters at most, so "UNID" shows as "UN".
    if (blank >= 0) r.Unit = diasLocacao.mid(blank + 1, 2);
    r.Shown = QString(number).replace(QLatin1Char('.'), QLatin1Char(','));
    r.Value = number.toDouble();
    return r;
}

// Digits are gathered wherever they stand and the rest is trimmed: "123 A" gives "123" and "A".
QPair<QString, QString> SplitForm(const QString& column)
{
    QString digits, rest;
    for (QChar c : column) (c.isDigit() ? digits : rest) += c;
    return {digits, rest.trimmed()};
}

// Pads but does not cut: 7 gives "007", 1234 stays "1234".
QString ThreeDigits(int number) { return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')); }

// A quantity to four places, as the money type keeps it.
qint64 TenThousandths(double v) { return qint64(rtl::Currency(v).Raw()); }

// Reads the Brazilian way of writing numbers, where the point groups thousands and the comma
// starts the decimals: "1.234,5" gives 1234.5. This is why RemainingOf shows a comma, since
// "6,000" reads back as 6 but "6.000" as 6000. An empty or unreadable text gives no value, which
// is not the same as 0.
std::optional<double> TypedQuantity(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// Comparing whole ten-thousandths keeps binary rounding out of it: 0.1 + 0.2 against 0.3 is 3000
// against 3000 and not above. Zero and negative quantities are not reported here.
bool QuantityAboveRemaining(double typed, double remaining)
{
    return typed > 0 && TenThousandths(typed) > TenThousandths(remaining);
}

std::optional<TPartner> Partner(TDatabase& db, int pairCode, int item)
{
    std::optional<TPartner> out;
    // Code 0 means the item is not paired; without this stop the query would look for other rows
    // holding 0.
    if (pairCode == 0) return out;
    // The item itself is left out by its number, and of several matches the lowest sale and item
    // is taken, so the answer does not change between calls.
    EntregaRows::ForEach(db,
                         QStringLiteral("select first 1 vendaitem_nr_cacamba, cod_vendaitem, vendaitem_tamanho, "
                                        "vendaitem_os, vendaitem_letra from vendaitem where vendaitem_codcombinada = "
                                        ":pComb and cod_vendaitem <> :pItem order by nota_fiscal, cod_vendaitem"),
                         {{"pComb", pairCode}, {"pItem", item}}, [&](const EntregaRows::TRow& r) {
                             out = TPartner{r.Int("COD_VENDAITEM"), r.Value("VENDAITEM_NR_CACAMBA"),
                                            r.Text("VENDAITEM_TAMANHO"), r.Value("VENDAITEM_OS"),
                                            r.Text("VENDAITEM_LETRA")};
                         });
    return out;
}

// Several products may carry one number; the lowest positive product code speaks for it. The unit
// counts as free when its mark is exactly N, so an empty mark counts as occupied.
std::optional<TUnitOf> UnitOf(TDatabase& db, int number)
{
    std::optional<TUnitOf> out;
    EntregaRows::ForEach(db,
                         QStringLiteral("select first 1 cod_produto, prod_tamanho, prod_apto_ocupado from produtos "
                                        "where prod_apto = :pApto and cod_produto > 0 order by cod_produto"),
                         {{"pApto", number}}, [&](const EntregaRows::TRow& r) {
                             out = TUnitOf{r.Int("COD_PRODUTO"), r.Text("PROD_TAMANHO"),
                                           r.Text("PROD_APTO_OCUPADO") == QStringLiteral("N")};
                         });
    return out;
}

// Wider than UnitOf: one free product with this number is enough, even when the product with the
// lowest code is occupied.
bool HasFreeUnit(TDatabase& db, int number)
{
    bool found = false;
    EntregaRows::ForEach(db,
                         QStringLiteral("select first 1 cod_produto from produtos where prod_apto = :pApto and "
                                        "prod_apto_ocupado = 'N'"),
                         {{"pApto", number}}, [&](const EntregaRows::TRow&) { found = true; });
    return found;
}

TSizeShown SizeShown(TDatabase& db, const QString& number, const QString& requested)
{
    TSizeShown s;
    // Without a number there is nothing to compare, so the requested size is shown in the default
    // colour.
    if (EntregaBlank(number)) {
        s.Text = requested;
        return s;
    }
    // A number that names no unit leaves the text empty. If a size was requested the colour then
    // turns red, because an empty size does not match it.
    if (const std::optional<TUnitOf> u = UnitOf(db, EntregaNumber(number))) s.Text = u->Size;
    if (!requested.trimmed().isEmpty())
        s.Colour = s.Text.trimmed() == requested.trimmed() ? TSizeColour::Blue : TSizeColour::Red;
    return s;
}

// Gives the question to ask when the number is left, or nothing when the user may go on without
// one.
std::optional<QString> LeaveQuestion(const TSizeShown& shown, const QString& number, const QString& requested,
                                     bool containerLabel)
{
    if (EntregaBlank(number)) return std::nullopt;
    // Red with an empty text means an unknown number, not another size, so that case falls through
    // to the next question.
    if (shown.Colour == TSizeColour::Red && !shown.Text.trimmed().isEmpty())
        return QStringLiteral("Tem certeza que deseja entregar uma caçamba com tamanho diferente de (") + requested +
               QStringLiteral(")?");
    if (shown.Text.trimmed().isEmpty() && containerLabel)
        return QStringLiteral("Número de caçamba inválida. Deseja continuar?");
    return std::nullopt;
}

// Looks for the form number in machine rentals, deliveries, pick-ups and partial deliveries, and
// names the employee of each. The sale in exceptSale is left out of the last three, so a form does
// not count as used by the sale being delivered; machine rentals have no such filter. The union
// drops repeated kind and name pairs.
QList<TUse> Uses(TDatabase& db, int number, const QString& letter, int exceptSale)
{
    QList<TUse> out;
    // The letters compare as the block rules do: a series without letter is null or empty.
    EntregaRows::ForEach(
        db,
        QStringLiteral(
            "select distinct cast('1LOCAÇÃO MAQ.' as varchar(20)) as tipo, f.nm_funcionario as nome "
            "from cad_locacaoitem li join cad_locacao l on l.locacao_codigo = li.locacao_codigo "
            "left join funcionario f on f.cod_funcionario = li.cod_funcionario "
            "where l.locacao_osnumero = :pOs and coalesce(l.locacao_osletra, '') = :pLetra "
            "union select distinct cast('ENTREGA' as varchar(20)), f.nm_funcionario from vendaitem i "
            "left join funcionario f on f.cod_funcionario = i.cod_funcionario "
            "where i.nota_fiscal <> :pVenda and i.vendaitem_os = :pOs and coalesce(i.vendaitem_letra, '') = :pLetra "
            "union select distinct cast('RETIRADA' as varchar(20)), f.nm_funcionario from vendaitem i "
            "left join funcionario f on f.cod_funcionario = i.cod_funcionario2 "
            "where i.nota_fiscal <> :pVenda and i.vendaitem_osretirada = :pOs "
            "and coalesce(i.vendaitem_letraretirada, '') = :pLetra "
            "union select distinct cast('ENTREGA PARCIAL' as varchar(20)), f.nm_funcionario from cad_entregaparc e "
            "left join funcionario f on f.cod_funcionario = e.cod_funcionario "
            "where e.nota_fiscal <> :pVenda and e.os = :pOs and coalesce(e.letra, '') = :pLetra "
            "order by 1, 2"),
        {{"pOs", number}, {"pLetra", EntregaLetter(letter)}, {"pVenda", exceptSale}}, [&](const EntregaRows::TRow& r) {
            out << TUse{r.Text("TIPO"), r.Text("NOME")};
        });
    return out;
}

TPanel LookupFirst(TDatabase& db, const QString& os, const QString& letter, int sale)
{
    TPanel p;
    std::optional<ControleOSRules::TNumberRow> row;
    // A blank number is not looked up and ends as not registered, like one that no block holds.
    if (!EntregaBlank(os)) row = ControleOSRules::RegisteredNumber(db, EntregaNumber(os), EntregaLetter(letter));
    if (!row) {
        EntregaNotRegistered(p);
        return p;
    }
    // A justified number is still shown with its block; the justification is passed on and does
    // not end the lookup.
    if (row->Justified()) p.Justification = row->Justification;
    p.Line1 = EntregaBlockLine(row->Of);
    p.Line2 = QStringLiteral("Responsável: ") + row->Of.EmployeeName;
    p.Block = row->Of.Code;
    // Has to come last, since it replaces the lines just filled when the number is already in use.
    EntregaUseCheck(db, p, EntregaNumber(os), letter, sale);
    return p;
}

// Works from the block alone, where LookupFirst reads the single number's row, so this panel
// carries no justification.
TPanel LookupSecond(TDatabase& db, const QString& os, const QString& letter, int sale)
{
    TPanel p;
    std::optional<ControleOSRules::TBlock> block;
    if (!EntregaBlank(os)) block = ControleOSRules::OpenBlock(db, EntregaNumber(os), EntregaLetter(letter));
    if (!block) {
        EntregaNotRegistered(p);
        return p;
    }
    p.Line1 = EntregaBlockLine(*block);
    p.Line2 = QStringLiteral("Responsável: ") + block->EmployeeName;
    p.Block = block->Code;
    EntregaUseCheck(db, p, EntregaNumber(os), letter, sale);
    return p;
}

// With an empty letter the form number matches in any series; a given letter must match exactly.
// Sales with excluido filled in do not count.
bool FormOnOtherItem(TDatabase& db, int os, const QString& letter, int sale, int item)
{
    bool found = false;
    const QString l = EntregaLetter(letter);
    EntregaRows::ForEach(
        db,
        QStringLiteral("select first 1 i.cod_vendaitem from vendaitem i join venda v on "
                       "v.nota_fiscal = i.nota_fiscal where i.vendaitem_os = :pOs and "
                       "(cast(:pLetra as varchar(2)) = '' or i.vendaitem_letra = cast(:pLetra as varchar(2))) "
                       "and v.excluido is null and "
                       "((i.nota_fiscal = :pVenda and i.cod_vendaitem <> :pItem) or "
                       "(i.nota_fiscal <> :pVenda and i.cod_vendaitem = :pItem))"),
        {{"pOs", os}, {"pLetra", l}, {"pVenda", sale}, {"pItem", item}},
        [&](const EntregaRows::TRow&) { found = true; });
    return found;
}

// Both an item without a commission type and a type without a value show as "0,00".
QString CommissionValue(TDatabase& db, const QVariant& type)
{
    if (!type.isValid() || type.isNull()) return QStringLiteral("0,00");
    const QVariant v =
        db.QueryValue(QStringLiteral("select tpcomissao_vl from cad_tpcomissao where tpcomissao_codigo = ?"), {type});
    if (!v.isValid() || v.isNull()) return QStringLiteral("0,00");
    return rtl::FormatFloat(QStringLiteral("###,###,##0.00"), v.toDouble());
}

QList<QPair<int, QString>> Depots(TDatabase& db)
{
    QList<QPair<int, QString>> out;
    EntregaRows::ForEach(
        db,
        QStringLiteral("select deposito_codigo, deposito_nome from cad_deposito where "
                       "deposito_status = 'ATIVO' order by deposito_nome"),
        {}, [&](const EntregaRows::TRow& r) { out << qMakePair(r.Int("DEPOSITO_CODIGO"), r.Text("DEPOSITO_NOME")); });
    return out;
}

QList<QPair<int, QString>> CommissionTypes(TDatabase& db)
{
    QList<QPair<int, QString>> out;
    EntregaRows::ForEach(
        db, QStringLiteral("select tpcomissao_codigo, tpcomissao_descricao from cad_tpcomissao order by 2"), {},
        [&](const EntregaRows::TRow& r) {
            out << qMakePair(r.Int("TPCOMISSAO_CODIGO"), r.Text("TPCOMISSAO_DESCRICAO"));
        });
    return out;
}

// When the item is not found the row stays at its defaults, which leads to the quantity layout.
// Block is not set here; Save registers the use of the form only if it is above 0.
TOpening Open(TDatabase& db, int sale, int item)
{
    TOpening o;
    if (const std::optional<TRow> r = LoadRow(db, sale, item)) o.Row = *r;
    o.Layout = LayoutOf(o.Row);
    // Held as text, empty for no container, because Validate and Save compare it with the typed
    // number turned into text.
    o.Carried = o.Row.Cacamba.isNull() || !o.Row.Cacamba.isValid() ? QString() : o.Row.Cacamba.toString();
    if (o.Row.Combined()) {
        // May find nothing even for a combined item, so Validate and Save both test Second before
        // they treat the entry as a pair.
        o.Second = Partner(db, o.Row.PairCode, item);
        if (o.Second && o.Second->Cacamba.isValid() && !o.Second->Cacamba.isNull())
            o.Carried2 = o.Second->Cacamba.toString();
    }
    return o;
}

// Stops at the first failure and returns its message with the field to focus. An empty message
// means the user answered no to a question, so there is nothing more to show. Reaching the end
// returns the default result, which lets the save go on.
TCheck Validate(TDatabase& db, const TOpening& o, const TEntry& e, const QDateTime& now, const TAsk& ask)
{
    const TRow& r = o.Row;
    const bool container = o.Layout == TLayout::Container;
    const bool second = e.SecondShown && o.Second.has_value();
    auto stop = [](const QString& m, TFocus f) { return TCheck{false, m, f}; };
    // The same moment as now passes; just a later one is refused.
    if (e.Inicio > now)
        return stop(QStringLiteral("A Data/Hora Entrega* não pode ser maior que a data de hoje!"), TFocus::Date);
    const QString word =
        FuncoesU::MiravSetting(QString::fromLatin1(kUniqueFormSetting), QString::fromLatin1(kUniqueFormDefault));
    // For the first form this check runs only when the setting holds a word and the company's
    // trade name contains it, in upper or lower case.
    if (!word.trimmed().isEmpty() && !EntregaBlank(e.Os)) {
        const QString tradeName =
            QStringLiteral(" ") + db.QueryValue(QStringLiteral("select first 1 fantasia from empresa")).toString();
        if (tradeName.contains(word.trimmed(), Qt::CaseInsensitive) &&
            FormOnOtherItem(db, EntregaNumber(e.Os), e.Letra, r.Sale, r.Item))
            return stop(QStringLiteral("OS já cadastrada!"), TFocus::Os);
    }
    // The second form of a pair is checked whatever the setting says.
    if (second && !EntregaBlank(e.Os2) && FormOnOtherItem(db, EntregaNumber(e.Os2), e.Letra2, r.Sale, r.Item))
        return stop(QStringLiteral("OS já cadastrada!"), TFocus::Os2);
    const QString notAvailable = QStringLiteral("Favor informar uma OS disponível!");
    // These flags come with the entry; the form is not looked up again here. They are tested
    // before the blank numbers, so a blank form that is flagged gets this message.
    if (e.Panel1NotRegistered) return stop(notAvailable, TFocus::Os);
    if (second && e.Panel2NotRegistered) return stop(notAvailable, TFocus::Os2);
    const QString noForm = QStringLiteral("Favor informar o número da OS!");
    if (EntregaBlank(e.Os)) return stop(noForm, TFocus::Os);
    if (!container) {
        const std::optional<double> q = TypedQuantity(e.Quantidade);
        // An unreadable quantity is refused with the same message as a missing one.
        if (e.Quantidade.trimmed().isEmpty() || e.Quantidade.trimmed() == QStringLiteral("0,00") || !q)
            return stop(QStringLiteral("Favor informar a quantidade entregue!"), TFocus::Quantity);
    }
    if (second) {
        if (EntregaBlank(e.Os2)) return stop(noForm, TFocus::Os2);
        if (FormOnOtherItem(db, EntregaNumber(e.Os2), e.Letra2, r.Sale, o.Second->Item) &&
            !ask(QStringLiteral("OS já cadastrada! Deseja continuar?")))
            return stop(QString(), TFocus::Os2);
    }
    const QString noUnit = QStringLiteral("Favor informar o número da Caçamba!");
    if (container && EntregaBlank(e.Cacamba)) return stop(noUnit, TFocus::Cacamba);
    if (second && EntregaBlank(e.Cacamba2)) return stop(noUnit, TFocus::Cacamba2);
    // Compared as numbers, so "007" and "7" are the same container.
    if (container && second && EntregaNumber(e.Cacamba) == EntregaNumber(e.Cacamba2))
        return stop(QStringLiteral("As caçambas não podem ter mesmo número!"), TFocus::Cacamba2);
    if (container) {
        const int n = EntregaNumber(e.Cacamba);
        // The container the item already carries may well be marked occupied because of this very
        // item, so it is accepted without a question. With 12 carried, typing 12 again does not
        // ask, but typing an occupied 15 does.
        if (!HasFreeUnit(db, n) && QString::number(n) != o.Carried &&
            !ask(QStringLiteral("Caçamba não disponível! Deseja continuar?")))
            return stop(QString(), TFocus::Cacamba);
    }
    // The same rule for the other half of the pair, measured against Carried2.
    if (second) {
        const int n = EntregaNumber(e.Cacamba2);
        if (!HasFreeUnit(db, n) && QString::number(n) != o.Carried2 &&
            !ask(QStringLiteral("Segunda caçamba não disponível! Deseja continuar?")))
            return stop(QString(), TFocus::Cacamba2);
        // Checked before anything is written: a second number that names no unit and that the pair
        // did not carry stops the save here.
        if (!UnitOf(db, n) && QString::number(n) != o.Carried2 && QString::number(n) != o.Carried)
            return stop(QStringLiteral("Caçamba não disponível!"), TFocus::Cacamba2);
    }
    return {};
}

// Writes nothing lasting until guard.Commit(), which is called on both ways out. Saved without
// Complete tells the caller that just a part of the goods was delivered and the item stays open.
TSaved Save(TDatabase& db, const TOpening& o, const TEntry& e, int user, const QDateTime& now)
{
    const TRow& r = o.Row;
    const bool container = o.Layout == TLayout::Container;
    const bool second = e.SecondShown && o.Second.has_value();
    const QString letra = EntregaLetter(e.Letra), letra2 = EntregaLetter(e.Letra2);
    // A blank form number is written as null, not as form 0.
    const QVariant os = EntregaBlank(e.Os) ? QVariant() : QVariant(EntregaNumber(e.Os));
    const QVariant os2 = EntregaBlank(e.Os2) ? QVariant() : QVariant(EntregaNumber(e.Os2));
    // A container has no quantity to read; hasQuantity then stays false and the partial step is
    // skipped.
    const std::optional<double> typed = container ? std::nullopt : TypedQuantity(e.Quantidade);
    const bool hasQuantity = typed.has_value();
    const double quantity = typed.value_or(0.0);
    TSaved out;
    TTransactionGuard guard(&db, QStringLiteral("entrega da locação"));

    // 1. The item as edited.
    EntregaDoc::TItemEdits edits;
    edits.Sale = r.Sale;
    edits.Item = r.Item;
    edits.Inicio = e.Inicio;
    // With a blank number the edit carries no container number at all.
    if (container && !EntregaBlank(e.Cacamba)) edits.Cacamba = EntregaNumber(e.Cacamba);
    edits.EntreguePara = e.EntreguePara;
    if (hasQuantity) edits.Quantidade = quantity;
    edits.Deposito = e.Deposito;
    edits.Comissao = e.Comissao;
    EntregaDoc::PostItem(db, edits);

    // 2. A part of the goods.
    if (!container && hasQuantity) {
        // Taken from the text loaded with the row, so it is the remainder as it stood when the
        // item was opened.
        const double remaining = RemainingOf(r.DiasLocacao).Value;
        // With 10 remaining, typing 4 makes a short delivery: the part is recorded and Save ends
        // below. Typing 10 records no part and goes on to close the item.
        const bool short_ = quantity > 0 && TenThousandths(quantity) < TenThousandths(remaining);
        if (remaining > quantity) {
            SaleDocumentMarks::TPartialDelivery part;
            part.Sale = r.Sale;
            part.Item = r.Item;
            part.Quantity = quantity;
            part.Depot = e.Deposito;
            part.Driver = r.Driver;
            part.Vehicle = r.Vehicle;
            part.Os = os;
            part.Letter = letra;
            part.When = e.Inicio;
            part.DeliveredTo = e.EntreguePara.toUpper();
            SaleDocumentMarks::AddPartialDelivery(db, part);
            EntregaDoc::AddDelivered(db, r.Sale, r.Item, quantity, short_);
            if (os.isValid() && o.Block > 0)
                ControleOSRules::RegisterUse(db, o.Block, os.toInt(), {r.Customer, r.Driver, r.QuoteNumber, now});
            // Leaving here skips the closing, the receivables and the stock move, all of which
            // wait for the delivery that completes the item.
            if (short_) {
                guard.Commit();
                out.Saved = true;
                return out;
            }
        }
    }

    // Holds product codes, old and new, of both halves of a pair. As a set it names a unit once
    // even if it leaves one item and enters the other.
    std::set<int> units; // the units whose occupancy the rule sets again
    auto unitOfText = [&](const QString& number) -> std::optional<TUnitOf> {
        if (EntregaBlank(number)) return std::nullopt;
        return UnitOf(db, EntregaNumber(number));
    };

    // 3. The second container of a pair.
    if (second) {
        const int n2 = EntregaNumber(e.Cacamba2);
        EntregaDoc::TPlaced p;
        // A number that names no unit is still written on the item, but without a product and with
        // no occupancy to update.
        if (const std::optional<TUnitOf> u = unitOfText(e.Cacamba2)) {
            p.Product = u->Product;
            units.insert(u->Product);
        }
        p.Servico = ThreeDigits(n2);
        p.Number = n2;
        p.Os = os2;
        p.Letra = letra2;
        // After a change the unit left behind must be worked out again as well, or it would stay
        // occupied: going from 12 to 15 puts both in the set.
        if (QString::number(n2) != o.Carried2)
            if (const std::optional<TUnitOf> old = unitOfText(o.Carried2)) units.insert(old->Product);
        EntregaDoc::Place(db, r.Sale, o.Second->Item, p);
        MoneyRows::TColumns cols;
        // An empty letter or form number goes in as a null of text type, not as an empty text.
        cols.Set("DT_VENDA", EntregaRows::Dt(e.Inicio))
            .Set("NF", os2.isValid() ? QVariant(os2.toString()) : QVariant(QMetaType(QMetaType::QString)))
            .Set("LETRA", letra2.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(letra2))
            .Set("DESCRICAO", ThreeDigits(n2));
        MoneyRows::TRowsOf rows{MoneyRows::TTable::Receber, MoneyRows::TLink::Sale, r.Sale};
        // Narrows the change to the receivables of the second item; without it those of the whole
        // sale would be rewritten.
        rows.Also = {{MoneyRows::TLink::SaleItem, o.Second->Item}};
        MoneyRows::Change(db, rows, cols);
    }

    // 4. The delivery time, on the pair's items in one statement.
    EntregaDoc::DeliveredAt(db, r.Sale, r.Item, r.Combined() ? QVariant(r.PairCode) : QVariant(), e.Inicio);

    // 5 to 7. The unit, or the goods closed; the form number and the receivables.
    EntregaDoc::TPlaced p;
    p.Os = os;
    p.Letra = letra;
    // Goods keep their own service text on the receivable; a container replaces it with its number
    // below.
    QString description = r.Servico;
    if (container) {
        const int n = EntregaNumber(e.Cacamba);
        if (const std::optional<TUnitOf> u = unitOfText(e.Cacamba)) {
            p.Product = u->Product;
            units.insert(u->Product);
        }
        // The item and its receivable get the same three-digit text, so container 7 appears as
        // "007" in both.
        p.Servico = description = ThreeDigits(n);
        if (QString::number(n) != o.Carried)
            if (const std::optional<TUnitOf> old = unitOfText(o.Carried)) units.insert(old->Product);
    } else {
        EntregaDoc::CloseGoods(db, r.Sale, r.Item, e.Inicio, user);
    }
    // Has to run before the loop below, because the occupancy is worked out from what the items
    // now say.
    EntregaDoc::Place(db, r.Sale, r.Item, p);
    // The units occupied exactly as the one occupancy rule says, now that the items name them.
    for (int product : units)
        EntregaRows::Exec(db,
                          QStringLiteral("update produtos set prod_apto_ocupado = :pOcupado where cod_produto = "
                                         ":pProduto"),
                          {{"pOcupado", StayModel::IsOccupied(db, product) ? QStringLiteral("S") : QStringLiteral("N")},
                           {"pProduto", product}});
    MoneyRows::TColumns cols;
    cols.Set("LETRA", letra.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(letra))
        .Set("DT_VENDA", EntregaRows::Dt(e.Inicio))
        .Set("DESCRICAO", description);
    MoneyRows::TRowsOf rows{MoneyRows::TTable::Receber, MoneyRows::TLink::Sale, r.Sale};
    // Limits the change to this item's receivables, as the second item of a pair has its own.
    rows.Also = {{MoneyRows::TLink::SaleItem, r.Item}};
    MoneyRows::Change(db, rows, cols);

    // 8. The container a swap replaces.
    if (r.RefPair >= 1)
        EntregaDoc::PickUpReplacedPair(db, r.RefPair, e.Inicio, os, letra,
                                       r.Driver > 0 ? QVariant(r.Driver) : QVariant());
    else if (r.RefSale >= 1) EntregaDoc::PickUpReplaced(db, r.RefSale, r.RefItem, e.Inicio);

    // 9, 10. Who closed it; the goods out of stock.
    EntregaDoc::ClosedBy(db, r.Sale, user);
    // Numbered units are tracked by occupancy and not by stock, so goods with a product code are
    // what moves here.
    if (r.ProdApto <= 0 && r.Product > 0) {
        DadosEstoque::TProductMove move;
        // When the product is linked to a cod_vasilhame, the stock of that one is moved in its
        // place.
        move.Product = r.Vasilhame > 0 ? r.Vasilhame : r.Product;
        // The whole quantity of the item, not the part typed last: 10 ordered and delivered as 4
        // and then 6 gives a single move of -10 at this point.
        move.Quantity = -r.Qtde;
        DadosEstoque::MoveProduct(db, move);
    }
    guard.Commit();

    out.Saved = out.Complete = true;
    out.ZeroTotal = r.Total == rtl::Currency(0);
    // True for goods with a service text, unless that text is still a placeholder beginning with
    // "INFORMAR".
    out.ProductDelivered = r.ProdApto <= 0 && !r.Servico.isEmpty() && r.Servico.left(8) != QStringLiteral("INFORMAR");
    return out;
}

} // namespace cadEntregaRules
