/*
 * Decides what the payables grid shows and how, as free functions that keep no state between calls
 * beyond constant tables. The designed columns are the base: ReadLayout merges them with a stored
 * layout, and WriteLayout puts the arrangement back under the same keys, so the two must change
 * together. Row colours, the selection sum and the preview orderings are computed from small
 * structs filled by the caller. The two preview functions are a pair, the second completing the
 * date ordering that the first leaves open.
 */
#include "finance/payables/cadConsultaPagarGridRules.h"

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"

#include <QSet>

#include <algorithm>

namespace ConsultaPagarGridRules {

using ConsultaPagarRules::TTipoData;
using rtl::Currency;

const QList<TColuna>& DesignedColumns()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. Campo must be upper case, since ReadLayout upper-cases the stored name before
    // an exact comparison. Visivel is not given here and keeps its default of true.
    static const QList<TColuna> all = {
        {QStringLiteral("DT_CONTAPAGAR"), QStringLiteral("Dt. Conta"), 80},
        {QStringLiteral("NR_RECIBO"), QStringLiteral("Recibo"), 60},
        {QStringLiteral("NF"), QStringLiteral("Nota Fiscal"), 90},
        {QStringLiteral("NR_PARCELA"), QStringLiteral("Parcela"), 50},
        {QStringLiteral("NUMERODEPARCELAS"), QStringLiteral("Tot.Parc."), 60},
        {QStringLiteral("NOME_RAZAO"), QStringLiteral("Fornecedor"), 200},
        {QStringLiteral("DT_VENCIMENTO"), QStringLiteral("Dt.Vencimento"), 90},
        {QStringLiteral("DT_PAGAMENTO"), QStringLiteral("Dt.Pagamento"), 110},
        {QStringLiteral("VLR_PARCELA"), QStringLiteral("Vlr.Parcela"), 80},
        {QStringLiteral("MOEDA_DESCRICAO"), QStringLiteral("Moeda"), 90},
        {QStringLiteral("MOEDA_VALOR"), QStringLiteral("Valor R$"), 80},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200},
        {QStringLiteral("SETOR"), QStringLiteral("Grupo"), 120},
        {QStringLiteral("DEPARTAMENTO"), QStringLiteral("Departamento"), 120},
        {QStringLiteral("ECF_NRCAIXA"), QStringLiteral("Nr.Caixa"), 60},
        {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Empresa"), 150},
        {QStringLiteral("PLANOCONTAS_DESCRICAO"), QStringLiteral("Plano de Contas"), 150},
        {QStringLiteral("NM_FUNCIONARIO"), QStringLiteral("Funcionário"), 150},
        {QStringLiteral("VLR_JUROS"), QStringLiteral("Vlr.Juros"), 70},
        {QStringLiteral("VLR_DESCONTO"), QStringLiteral("Vlr.Desconto"), 80},
        {QStringLiteral("VL_REC_DINHEIRO"), QStringLiteral("Vlr.Pag.Dinheiro"), 100},
        {QStringLiteral("VL_REC_BANCO"), QStringLiteral("Vlr.Pag.Banco"), 90},
        {QStringLiteral("VL_REC_CHEQUE"), QStringLiteral("Vlr.Pag.Cheque"), 90},
        {QStringLiteral("VL_REC_CREDCLI"), QStringLiteral("Vlr.Pag.Crédito"), 90},
        {QStringLiteral("VL_TROCO_DINHEIRO"), QStringLiteral("Vlr.Troco Dinheiro"), 110},
        {QStringLiteral("VL_TROCO_BANCO"), QStringLiteral("Vlr.Troco Banco"), 100},
        {QStringLiteral("VL_TROCO_CHEQUE"), QStringLiteral("Vlr.Troco Cheque"), 100},
        {QStringLiteral("LOGIN_RECEBEU"), QStringLiteral("Usu.Pagou"), 80},
        {QStringLiteral("LOGIN_DESFEZ"), QStringLiteral("Usu.Desfez"), 80},
        {QStringLiteral("LOGIN_EXCLUIU"), QStringLiteral("Usu.Excluiu"), 80},
        {QStringLiteral("LOGIN_AUTORIZOU"), QStringLiteral("Usu.Autorizou"), 90},
        {QStringLiteral("DTEXCLUSAO"), QStringLiteral("Data Exclusão"), 110},
        {QStringLiteral("DS_USUARIO_C"), QStringLiteral("Usuário Lançou"), 100},
    };
    return all;
}

QString DisplayFormat(const QString& field)
{
    // Matching is case-sensitive. The set also covers VL_RECEBER and VL_TROCO_CREDCLI, which are
    // not among the designed columns.
    static const QSet<QString> money = {
        QStringLiteral("VLR_PARCELA"),      QStringLiteral("MOEDA_VALOR"),     QStringLiteral("VLR_JUROS"),
        QStringLiteral("VLR_DESCONTO"),     QStringLiteral("VL_REC_DINHEIRO"), QStringLiteral("VL_REC_BANCO"),
        QStringLiteral("VL_REC_CHEQUE"),    QStringLiteral("VL_REC_CREDCLI"),  QStringLiteral("VL_TROCO_DINHEIRO"),
        QStringLiteral("VL_TROCO_BANCO"),   QStringLiteral("VL_TROCO_CHEQUE"), QStringLiteral("VL_RECEBER"),
        QStringLiteral("VL_TROCO_CREDCLI"),
    };
    if (money.contains(field)) return QStringLiteral("########0.00");
    if (field == QLatin1String("NR_PARCELA") || field == QLatin1String("NUMERODEPARCELAS")) return QStringLiteral("00");
    // Only the payment date gets a format with the time; the other date fields fall through to the
    // empty string.
    if (field == QLatin1String("DT_PAGAMENTO")) return QStringLiteral("DD/MM/YY HH:MM");
    return QString();
}

QColor TitleColour() { return QColor(81, 142, 210); }
QColor SortedTitleColour() { return QColor(35, 83, 135); }

bool IsCurrencyColumn(const QString& field)
{
    return field == QLatin1String("MOEDA_DESCRICAO") || field == QLatin1String("MOEDA_VALOR");
}

TCor CellColour(const TLinhaCor& r, bool selecionada, rtl::TDateTime hoje)
{
    // Order matters, as each later test overwrites what it sets. A paid, deleted and re-split row
    // ends with black struck-out text on grey: the deletion replaces the blue text, then
    // Reparcelada replaces the red background.
    TCor c;
    // int() drops the time of day, so whole days are compared: due 45000.75 against today 45000.25
    // gives 45000 > 45000, which is false, and the text is red. An empty due date leaves the text
    // colour invalid.
    if (r.DtVencimento != 0) c.Texto = int(r.DtVencimento) > int(hoje) ? QColor(Qt::black) : QColor(Qt::red);
    if (r.Paga) c.Texto = QColor(0, 128, 255);
    if (r.Orcamento) c.Fundo = QColor(255, 255, 174);
    if (r.Excluida) {
        c.Fundo = QColor(Qt::red);
        c.Texto = QColor(Qt::black);
        c.Riscado = true;
    }
    if (r.Reparcelada) c.Fundo = QColor(199, 199, 199);
    // Selection comes last so that its colours win over all the others. Riscado is not touched, so
    // a deleted row stays struck out while selected.
    if (selecionada) {
        c.Fundo = QColor(0, 0, 128);
        c.Texto = QColor(Qt::white);
    }
    return c;
}

// Instalment 3 of 3 gets the icon; 1 of 1 does not, because a single payment was never split.
bool LastInstalmentIcon(int parcela, int totalParcelas) { return parcela == totalParcelas && parcela > 1; }

// The fallback applies only when MoedaValor is absent; a present value of 0 counts as 0.
Currency RowValue(const TValorLinha& v) { return Currency(v.MoedaValor.value_or(v.VlrParcela)); }

Currency SelectionSum(const QList<TValorLinha>& rows)
{
    // Each row is converted to Currency before it is added, so the total is not accumulated in
    // double. An empty selection gives the default Currency.
    Currency sum;
    for (const TValorLinha& r : rows) sum += RowValue(r);
    return sum;
}

QString Money(Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }

std::optional<QString> PreviewFirstSort(const TPreview& p, const QString& sortColumn)
{
    // Supplier grouping, or a list already sorted by SETOR, keeps the current ordering.
    if (p.AgruparFornecedor || sortColumn == QLatin1String("SETOR")) return std::nullopt;
    const bool pagamento = p.TipoData == TTipoData::Pagamento;
    // Without groups this orders by due date even when TipoData is Pagamento; PreviewSecondSort
    // then asks for DT_PAGAMENTO.
    if (!p.ImprimirGrupo)
        return p.OrdenarPorValor ? QStringLiteral("54,DT_VENCIMENTO") : QStringLiteral("DT_VENCIMENTO");
    if (p.OrdenarPorValor)
        return pagamento ? QStringLiteral("SETOR,54,DT_PAGAMENTO") : QStringLiteral("SETOR,54,DT_VENCIMENTO");
    return pagamento ? QStringLiteral("SETOR,DT_PAGAMENTO") : QStringLiteral("SETOR,DT_VENCIMENTO");
}

std::optional<QString> PreviewSecondSort(const TPreview& p, const QString& savedSortColumn)
{
    if (p.ImprimirGrupo) return std::nullopt;
    const QString wanted =
        p.TipoData == TTipoData::Pagamento ? QStringLiteral("DT_PAGAMENTO") : QStringLiteral("DT_VENCIMENTO");
    // No second sort is needed when the saved column is already the wanted date. The comparison is
    // with the whole string, so "54,DT_VENCIMENTO" does not count as DT_VENCIMENTO.
    if (savedSortColumn == wanted) return std::nullopt;
    return wanted;
}

QList<TColuna> ReadLayout(const rtl::TIniFile& ini, const QList<TColuna>& designed, int currencyCount)
{
    const QString section = QString::fromLatin1(kLayoutSection);
    // Returns a pointer into designed, or null for an unknown or empty name; the caller copies the
    // column before changing it.
    auto find = [&designed](const QString& field) -> const TColuna* {
        for (const TColuna& c : designed)
            if (c.Campo == field) return &c;
        return nullptr;
    };
    QList<TColuna> out;
    QSet<QString> seen;
    // The index runs over the designed count, so stored entries numbered beyond it are not read. A
    // missing or rejected index is skipped without ending the loop: with 0 and 2 valid and 1
    // unknown, columns 0 and 2 end up adjacent.
    for (int i = 0; i < designed.size(); ++i) {
        const QString field =
            ini.ReadString(section, QStringLiteral("FieldColuna%1").arg(i), QString()).trimmed().toUpper();
        const TColuna* d = find(field);
        // The first occurrence of a repeated field wins, with its title and width.
        if (!d || seen.contains(field)) continue;
        seen.insert(field);
        TColuna c = *d;
        c.Titulo = ini.ReadString(section, QStringLiteral("TitleColuna%1").arg(i), d->Titulo);
        c.Largura = ini.ReadInteger(section, QStringLiteral("WidthColuna%1").arg(i), d->Largura);
        // A zero or negative stored width would leave the column unusable, so the designed one
        // returns.
        if (c.Largura <= 0) c.Largura = d->Largura;
        out << c;
    }
    // Columns the file does not name go at the end in designed order, so a column newly added to
    // the design still appears with an older layout file.
    for (const TColuna& d : designed)
        if (!seen.contains(d.Campo)) out << d;
    // Runs after the merge so that it reaches both stored and appended columns. Visibility comes
    // from currencyCount, not from the file.
    for (TColuna& c : out)
        if (IsCurrencyColumn(c.Campo)) c.Visivel = currencyCount > 1;
    return out;
}

std::optional<int> ReadFontSize(const rtl::TIniFile& ini)
{
    bool ok = false;
    // Read as text so that a missing or non-numeric entry can be told from a number.
    const int size = ini.ReadString(QString::fromLatin1(kFontSection), QStringLiteral("Size"), QString()).toInt(&ok);
    if (!ok || size <= 0) return std::nullopt;
    // A positive size outside the range is pulled to the nearest limit: 8 becomes 10 and 40
    // becomes 18.
    return std::clamp(size, kMinFont, kMaxFont);
}

void WriteLayout(rtl::TIniFile& ini, const QList<TColuna>& columns, int fontSize, bool reset)
{
    const QString section = QString::fromLatin1(kLayoutSection);
    if (reset) {
        // With the section gone, ReadLayout finds no field names and returns the designed order,
        // titles and widths. The font size lives in its own section and is unaffected.
        ini.EraseSection(section);
    } else {
        // The list position becomes the key number, which is how the column order is stored.
        // Visivel is not written.
        for (int i = 0; i < columns.size(); ++i) {
            ini.WriteString(section, QStringLiteral("FieldColuna%1").arg(i), columns.at(i).Campo);
            ini.WriteString(section, QStringLiteral("TitleColuna%1").arg(i), columns.at(i).Titulo);
            ini.WriteInteger(section, QStringLiteral("WidthColuna%1").arg(i), columns.at(i).Largura);
        }
    }
    ini.WriteInteger(QString::fromLatin1(kFontSection), QStringLiteral("Size"), fontSize);
}

// The size of delta is ignored, only its sign counts. Each direction checks its own limit, so a
// size that starts within the range stays there: 18 grows to 18, 10 shrinks to 10.
int ZoomStep(int size, int delta)
{
    if (delta > 0) return std::min(size + 1, kMaxFont);
    if (delta < 0) return std::max(size - 1, kMinFont);
    return size;
}

// A start of 1 March gives 1 April less one day, 31 March.
rtl::TDateTime PeriodEnd(rtl::TDateTime start) { return rtl::IncMonth(start, 1) - 1; }

win::TWorkbook Export(const QStringList& labels, const QList<QStringList>& rows)
{
    win::TWorkbook w;
    // Sheet cells count from 1 and the lists from 0, hence c + 1 here and r + 2 below, where the
    // extra row is the heading.
    for (int c = 0; c < labels.size(); ++c) w.SetCell(1, c + 1, labels.at(c));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c) w.SetCell(r + 2, c + 1, rows.at(r).at(c));
    // Called after the cells are filled, because the fit depends on their contents.
    w.AutoFit();
    return w;
}

} // namespace ConsultaPagarGridRules
