#include "sales/CadVendaImportaRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaEntregasRules.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace CadVendaImporta {

namespace ER = CadVendaEntregasRules;

TStaged StagedLines(TDatabase& db, const QString& key)
{
    TStaged out;
    TQuery staged(&db);
    staged.SQL.SetText(QStringLiteral(
        "SELECT CAD_PRECOMPRA.*, PRODUTOS.NOME_PRODUTO AS PRODUTO_SISTEMA, PRODUTOS.NCM, PRODUTOS.GERA_LMC FROM "
        "CAD_PRECOMPRA "
        "LEFT JOIN PRODUTOS ON (PRODUTOS.COD_PRODUTO=CAD_PRECOMPRA.COD_PRODUTO) WHERE PRECOMPRA_CHAVE=:pChave "
        "ORDER BY CAD_PRECOMPRA.PRECOMPRA_CODIGO"));
    staged.ParamByName(QStringLiteral("pChave")).SetAsString(key);
    staged.Open();
    out.Count = staged.RecordCount();
    for (staged.First(); !staged.Eof(); staged.Next()) {
        auto text = [&staged](const char* c) { return staged.FieldByName(QLatin1String(c))->AsString().trimmed(); };
        auto number = [&staged](const char* c) { return staged.FieldByName(QLatin1String(c))->AsFloat(); };
        auto value = [&staged](const char* c) { return staged.FieldByName(QLatin1String(c))->Value(); };
        TField* tank = staged.FieldByName(QStringLiteral("TANQUES_CODIGO"));
        if (text("GERA_LMC") == QLatin1String("S") && !tank->IsNull() &&
            !db.QueryValue(QStringLiteral(
                               "select cad_tanques.tanques_codigo from cad_tanques where cad_tanques.tanques_codigo=?"),
                           {tank->Value()})
                 .isValid()) {
            out.Refusal = QStringLiteral("Favor informar um tanque existente");
            return out;
        }
        TField* product = staged.FieldByName(QStringLiteral("COD_PRODUTO"));
        if (product->IsNull()) {
            out.Refusal = QStringLiteral("Favor referenciar: ") + value("PRECOMPRA_PRODUTO").toString();
            out.HideProgress = true;
            return out;
        }
        const QString ncm = ER::NcmRepair(text("NCM"), text("PRECOMPRA_NCM"));
        if (!ncm.isEmpty())
            db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET PRODUTOS.NCM=? WHERE PRODUTOS.COD_PRODUTO=?"),
                       {ncm, product->Value()});
        const ER::TImportLine v =
            ER::ImportLine(number("PRECOMPRA_QTDEVENDA"), number("PRECOMPRA_TOTALCOMPRA"),
                           number("PRECOMPRA_UNITARIOCOMPRA_BRUTO"), number("PRECOMPRA_DESCONTO"));
        // The value and the tax situation first: the line's own tax handling runs on them, and
        // the staged taxes are written after it.
        out.Lines.push_back({{"CST", value("PRECOMPRA_CST")},
                             {"VL_VENDIDO", v.VlVendido.ToDouble()},
                             {"TIPOVENDAITEM", QStringLiteral("PRODUTO")},
                             {"SERVICO", value("PRODUTO_SISTEMA")},
                             {"COD_PRODUTO", product->Value()},
                             {"QTDE", number("PRECOMPRA_QTDEVENDA")},
                             {"QTDE_COMPRA", number("PRECOMPRA_QTDECOMPRADA")},
                             {"UNIDADE_COMPRA", value("PRECOMPRA_UNIDADE_COMPRA")},
                             {"UNIDADE", value("PRECOMPRA_UNIDADE_VENDA")},
                             {"VL_CUSTO", v.VlCusto.ToDouble()},
                             {"VL_UNIT", v.VlUnit.ToDouble()},
                             {"VL_BRUTO", v.VlBruto.ToDouble()},
                             {"DESCONTO", number("PRECOMPRA_DESCONTO")},
                             {"VL_SEGURO", number("PRECOMPRA_SEGURO")},
                             {"VL_OUTRAS_DESP", number("PRECOMPRA_OUTROS")},
                             {"VL_FRETE", number("PRECOMPRA_FRETE")},
                             {"PC_ICMS_ST", number("PRECOMPRA_PCICMS_ST")},
                             {"BC_ICMS_ST", number("PRECOMPRA_BCICMS_ST")},
                             {"VL_ICMS_SUBST", number("PRECOMPRA_VLICMS_ST")},
                             {"PC_ICMS", number("PRECOMPRA_PCICMS")},
                             {"BC_ICMS", number("PRECOMPRA_BCICMS")},
                             {"VL_ICMS", number("PRECOMPRA_VLICMS")},
                             {"VL_IPI", number("PRECOMPRA_VLIPI")},
                             {"COD_CFOP", value("PRECOMPRA_CFOP")}});
    }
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
