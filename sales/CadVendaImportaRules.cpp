#include "sales/CadVendaImportaRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaEntregasRules.h"
#include "sales/SaleLinesImport.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace CadVendaImporta {

namespace ER = CadVendaEntregasRules;

TCampos LineColumns(const SaleLines::TNoteLine& n)
{
    const SaleLines::TStoredLine& l = n.Line;
    QVariant cst;
    for (const auto& [column, value] : l.Columns)
        if (column == QLatin1String("CST")) cst = value;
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
    if (nfe.Arquivo.isEmpty()) return nfe.ArquivoSelecionado;
    QString folder = nfe.Pasta;
    while (folder.endsWith(QLatin1Char('\\'))) folder.chop(1);
    return folder + QLatin1Char('\\') + nfe.Arquivo;
}

TCampos HeaderKey(const ImportaItens::TNFe& nfe)
{
    return {{"NOTA_CHAVE_NFE", FuncoesU::OnlyDigits(nfe.Chave)},
            {"NOTA_SERIE", nfe.Serie.trimmed().isEmpty() ? QStringLiteral("0") : nfe.Serie}};
}

TCampos HeaderFromNfe(const ImportaItens::TNFe& nfe, rtl::TDateTime today)
{
    return {{"DT_VENDA", rtl::DateTimeToQDateTime(nfe.Emissao)},
            {"COD_CLIENTE", nfe.Fornecedor},
            {"NOTA_DT_ENTRADA", rtl::DateTimeToQDateTime(ER::EntradaDate(nfe.Emissao, today))},
            {"NF_ENTRADA", nfe.Numero}};
}

TCampos HeaderReset()
{
    TCampos out;
    for (const char* c : {"VOLUME_PESOLIQUIDO", "VOLUME_PESOBRUTO", "FUNC_PC_VENDA", "FUNC_VL_VENDA",
                          "FUNC_PC_INDICACAO", "FUNC_VL_INDICACAO"})
        out.emplace_back(c, 0);
    out.emplace_back("COM_ESSENCIA", QStringLiteral("S"));
    out.emplace_back("VENDA_ESTORNO", QStringLiteral("N"));
    for (const char* c :
         {"DESCONTO_SERVICO", "PCDESCONTO_SERVICO", "DESCONTO_PRODUTOS", "TOTAL_DESCONTO", "TOTAL_JUROS", "TOTAL_BRUTO",
          "TOTAL_SERVICO", "TOTAL_LIQUIDO", "TOT_ITENS", "TOTAL_CUSTO", "TOT_COMISSAO"})
        out.emplace_back(c, 0);
    out.emplace_back("NR_PARCELAS", 1);
    out.emplace_back("DIAS_VENCIMENTO", 0);
    out.emplace_back("VL_ENTRADA", 0);
    for (const char* c :
         {"NOTA_BC_ICMS", "NOTA_VL_ICMS", "NOTA_BC_ICMS_SUBST", "NOTA_VL_ICMS_SUBST", "NOTA_VL_FRETE", "NOTA_VL_SEGURO",
          "NOTA_VL_OUTRAS_DESP", "NOTA_VL_IPI", "NOTA_TOT_REC_PARCIAL", "NOTA_QT_HOSP", "NOTA_TOT_HOSP", "NOTA_QT_LAV",
          "NOTA_TOT_LAV", "NOTA_QT_LIG", "NOTA_TOT_LIG", "NOTA_QT_FRIG", "NOTA_TOT_FRIG", "NOTA_TOT_RESTANTE"})
        out.emplace_back(c, 0);
    return out;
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

std::vector<TCampos> Payables(const ImportaItens::TNFe& nfe, const TPayableHeader& header)
{
    const QDateTime day =
        header.Date > 0 ? QDateTime(rtl::DateTimeToQDateTime(header.Date).date(), QTime(0, 0)) : QDateTime();
    const int total = int(nfe.Duplicatas.size());
    std::vector<TCampos> out;
    for (int i = 0; i < total; ++i) {
        const ImportaItens::TNFe::TDuplicata& d = nfe.Duplicatas[size_t(i)];
        out.push_back({{"TOT_PARCELAS", total},
                       {"COD_DEPARTAMENTO", header.Department},
                       {"COD_CLIENTE", header.Customer},
                       {"NOTAFISCAL", header.Document},
                       {"NOTA_FISCAL", header.Document},
                       {"NF", header.EntryNumber},
                       {"COD_SETOR", -2},
                       {"VLR_JUROS", 0},
                       {"VLR_DESCONTO", 0},
                       {"DS_USUARIO_C", header.User},
                       {"DESCRICAO", QStringLiteral("COMPRA DE MERCADORIA")},
                       {"DT_CONTAPAGAR", day},
                       {"NR_PARCELA", i + 1},
                       {"DT_VENCIMENTO", rtl::DateTimeToQDateTime(d.Vencimento).date()},
                       {"VLR_PARCELA", d.Valor.ToDouble()},
                       {"BO_RECEBIDA", QStringLiteral("N")}});
    }
    return out;
}

void MarcaImportado(const QString& path)
{
    const QFileInfo imported(win::MapPath(path));
    const QString target =
        imported.absolutePath() + QLatin1Char('/') + QStringLiteral("(IMPORTADO) ") + imported.fileName();
    if (QFile::exists(target)) QFile::remove(target);
    QFile::rename(imported.absoluteFilePath(), target);
}

} // namespace CadVendaImporta
