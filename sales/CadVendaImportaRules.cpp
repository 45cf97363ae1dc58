/*
 * Builds plain column and value lists from a staged supplier note and leaves the writing of
 * document rows to the caller. SaleLines reads and judges the staged items, and each accepted one
 * is flattened into columns here; SaleDocumentHeader makes the header changes, and the note's
 * duplicates become payables that share one set of header values. The functions keep no state
 * between calls. The rename of the imported XML is a separate step that depends on none of the
 * others.
 */
#include "sales/CadVendaImportaRules.h"

#include "platform/data/DBTables.h"
#include "platform/win/Paths.h"
#include "sales/SaleLinesImport.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace CadVendaImporta {

TCampos LineColumns(const SaleLines::TNoteLine& n)
{
    const SaleLines::TStoredLine& l = n.Line;
    // CST has no field of its own and is looked up in the line's column list. Without one the
    // value stays an invalid QVariant, and of two entries the later wins.
    QVariant cst;
    for (const auto& [column, value] : l.Columns)
        if (column == QLatin1String("CST")) cst = value;
    // A null string becomes an empty QVariant, while a string that is empty but not null stays
    // text.
    auto text = [](const QString& t) { return t.isNull() ? QVariant() : QVariant(t); };
    auto money = [](rtl::Currency c) { return c.ToDouble(); };
    // The value and the tax situation first: the line's own tax handling runs on them, and the
    // note's taxes are written after it.
    return {{"CST", cst},
            {"VL_VENDIDO", money(l.VlVendido)},
            {"TIPOVENDAITEM", QStringLiteral("PRODUTO")},
            {"SERVICO", text(l.Servico)},
            {"COD_PRODUTO", l.Product},
            {"QTDE", l.Qtde},
            {"QTDE_COMPRA", n.QtdeCompra},
            {"UNIDADE_COMPRA", n.UnidadeCompra},
            {"UNIDADE", text(l.Unidade)},
            {"VL_CUSTO", l.VlCusto},
            {"VL_UNIT", l.VlUnit},
            {"VL_BRUTO", money(l.VlBruto)},
            {"DESCONTO", money(l.Desconto)},
            {"VL_SEGURO", money(n.Seguro)},
            {"VL_OUTRAS_DESP", money(n.Outros)},
            {"VL_FRETE", money(n.Frete)},
            {"PC_ICMS_ST", n.PcIcmsSt},
            {"BC_ICMS_ST", money(n.BcIcmsSt)},
            {"VL_ICMS_SUBST", money(n.VlIcmsSt)},
            {"PC_ICMS", n.PcIcms},
            {"BC_ICMS", money(n.BcIcms)},
            {"VL_ICMS", money(n.VlIcms)},
            {"VL_IPI", money(n.VlIpi)},
            {"COD_CFOP", l.Cfop}};
}

TStaged StagedLines(TDatabase& db, const QString& key)
{
    // The refusal is copied beside whatever lines came back, without emptying them, so a caller
    // has to look at Refusal before it takes Lines.
    const SaleLines::TNoteLines lines = SaleLines::NoteLines(db, SaleLines::StagedItems(db, key));
    TStaged out;
    out.Count = lines.Count;
    out.Refusal = lines.Refusal;
    out.HideProgress = lines.HideProgress;
    for (const SaleLines::TNoteLine& l : lines.Lines) out.Lines.push_back(LineColumns(l));
    return out;
}

QString ImportedFile(const ImportaItens::TNFe& nfe)
{
    // With no file name typed the list's selection is returned unchanged; the folder is not put
    // before it.
    if (nfe.Arquivo.isEmpty()) return nfe.ArquivoSelecionado;
    QString folder = nfe.Pasta;
    while (folder.endsWith(QLatin1Char('\\'))) folder.chop(1);
    return folder + QLatin1Char('\\') + nfe.Arquivo;
}

SaleDocumentHeader::THeaderChange HeaderKey(const ImportaItens::TNFe& nfe)
{
    return SaleDocumentHeader::NoteKey(nfe.Chave, nfe.Serie);
}

SaleDocumentHeader::THeaderChange HeaderFromNfe(const ImportaItens::TNFe& nfe)
{
    return SaleDocumentHeader::NoteHeader({nfe.Emissao, nfe.Fornecedor, nfe.Numero},
                                          nfe.Hoje.isValid() ? nfe.Hoje : QDate::currentDate());
}

TPayableHeader TPayableHeader::FromRow(const TDataSet& h, const QVariant& user)
{
    auto value = [&h](const char* column) { return h.FieldByName(QLatin1String(column))->Value(); };
    return {value("COD_DEPARTAMENTO"),
            value("COD_CLIENTE"),
            value("NOTA_FISCAL"),
            value("NF_ENTRADA"),
            user,
            h.FieldByName(QStringLiteral("DT_VENDA"))->AsDateTime()};
}

TCampos TPayable::Columns() const
{
    // A payable starts open: not received, with no interest or discount. The document number goes
    // into two columns, NOTAFISCAL and NOTA_FISCAL.
    return {{"TOT_PARCELAS", Total},
            {"COD_DEPARTAMENTO", Header.Department},
            {"COD_CLIENTE", Header.Customer},
            {"NOTAFISCAL", Header.Document},
            {"NOTA_FISCAL", Header.Document},
            {"NF", Header.EntryNumber},
            {"COD_SETOR", -2},
            {"VLR_JUROS", 0},
            {"VLR_DESCONTO", 0},
            {"DS_USUARIO_C", Header.User},
            {"DESCRICAO", QStringLiteral("COMPRA DE MERCADORIA")},
            {"DT_CONTAPAGAR", Day},
            {"NR_PARCELA", Number},
            {"DT_VENCIMENTO", Due},
            {"VLR_PARCELA", Value.ToDouble()},
            {"BO_RECEBIDA", QStringLiteral("N")}};
}

std::vector<TPayable> Payables(const ImportaItens::TNFe& nfe, const TPayableHeader& header)
{
    // The time of day is cut off. A date of 0 means none and leaves Day invalid.
    const QDateTime day =
        header.Date > 0 ? QDateTime(rtl::DateTimeToQDateTime(header.Date).date(), QTime(0, 0)) : QDateTime();
    // Total is the number of duplicates, so three of them come out as 1, 2 and 3 of 3 in the
    // note's order, and a note without any gives an empty list.
    const int total = int(nfe.Duplicatas.size());
    std::vector<TPayable> out;
    for (int i = 0; i < total; ++i) {
        const ImportaItens::TNFe::TDuplicata& d = nfe.Duplicatas[size_t(i)];
        out.push_back({header, total, i + 1, day, rtl::DateTimeToQDateTime(d.Vencimento).date(), d.Valor});
    }
    return out;
}

void MarcaImportado(const QString& path)
{
    const QFileInfo imported(win::MapPath(path));
    const QString target =
        imported.absolutePath() + QLatin1Char('/') + QStringLiteral("(IMPORTADO) ") + imported.fileName();
    // QFile::rename does not overwrite an existing file, so the earlier one has to be removed
    // first.
    if (QFile::exists(target)) QFile::remove(target);
    QFile::rename(imported.absoluteFilePath(), target);
}

} // namespace CadVendaImporta
