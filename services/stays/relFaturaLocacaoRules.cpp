#include "services/stays/relFaturaLocacaoRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

namespace {

QString FatLocText(const QVariantMap& m, const char* key)
{
    const QVariant v = m.value(QLatin1String(key));
    return (v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString()).trimmed();
}

bool FatLocHasDigit(const QString& s)
{
    for (const QChar c : s)
        if (c.isDigit()) return true;
    return false;
}

QString FatLocDate(TQuery& q, const char* field)
{
    TField* f = q.FieldByName(QLatin1String(field));
    return f->IsNull() ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime());
}

QString FatLocMoney(rtl::Currency c) { return rtl::FormatCurr(QStringLiteral("######0.00"), c); }

QVariantMap FatLocRow(TQuery& q)
{
    QVariantMap m;
    for (int i = 0; i < q.FieldCount(); ++i)
        m.insert(q.Fields(i)->FieldName().toUpper(), q.Fields(i)->IsNull() ? QVariant() : q.Fields(i)->Value());
    return m;
}

} // namespace

namespace relFaturaLocacaoRules {

QString EnderecoEmpresa(const QVariantMap& c)
{
    QString s = FatLocText(c, "ENDERECO");
    auto parte = [&s](const QString& antes, const QString& valor) {
        if (!valor.isEmpty()) s += antes + valor;
    };
    parte(QStringLiteral(", Nº"), FatLocText(c, "NR"));
    parte(QStringLiteral(", BAIRRO "), FatLocText(c, "BAIRRO"));
    parte(QStringLiteral(", "), FatLocText(c, "CIDADE"));
    parte(QStringLiteral("/"), FatLocText(c, "ESTADO"));
    const QString fone = FatLocText(c, "TELEFONE");
    if (FatLocHasDigit(fone)) s += QStringLiteral(", FONE:") + fone;
    return s;
}

QString LocalData(const QString& cidade, const QDate& hoje)
{
    return FuncoesU::ProperCase(cidade) +
           QStringLiteral(", %1 de %2 de %3").arg(hoje.day()).arg(FuncoesU::MonthName(hoje.month())).arg(hoje.year());
}

QString NotaLegal()
{
    return QStringLiteral(
        "Desobrigada à emissão de Nota Fiscal de Serviços para documentar as atividades de locação de "
        "bens móveis, pois a atividade não consta da Lista de Serviços Vigente da Lei Complementar "
        "116/2003 e não é tributada pelo ISSQN, conforme entendimento fixado na Sumula Vinculante N° "
        "31 do STF.\" Conforme Lei 8846 de 21 de janeiro de 1994, art. 1° § 1° a empresa deverá "
        "emitir documento equivalente.");
}

bool Le(TDatabase& db, int venda, const QVariantMap& company, const QDate& hoje, TFatura& out)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "SELECT V.NF, V.DT_VENDA, V.TOTAL_LIQUIDO, V.OBSERVACAO, C.NOME_RAZAO, C.TIPO_CLIENTE, C.CPF_CNPJ, C.RG_IE, "
        "C.ENDERECO_RESIDENCIAL, C.BAIRRO_RESIDENCIAL, C.NR_RESIDENCIAL, C.REFERENCIA_RESIDENCIAL, C.CEP_RESIDENCIAL, "
        "C.CELULAR, C.TELEFONE_RESIDENCIAL, B.BAIRRO_NOME, M.NOME_MUNICIPIO, E.UF FROM VENDA V LEFT JOIN CLIENTES C ON "
        "C.COD_CLIENTE = V.COD_CLIENTE LEFT JOIN CAD_BAIRRO B ON B.BAIRRO_CODIGO = C.BAIRRO_CODIGO LEFT JOIN "
        "MUNICIPIOS M ON M.COD_IBGE = C.COD_IBGE LEFT JOIN ESTADOS E ON E.COD_ESTADO = M.COD_ESTADO "
        "WHERE V.NOTA_FISCAL = :pNota"));
    q.ParamByName(QStringLiteral("pNota")).SetAsInteger(venda);
    q.Open();
    if (q.Eof()) return false;
    const QVariantMap v = FatLocRow(q);
    out = {};
    out.Venda = venda;
    out.Numero = QStringLiteral("%1").arg(v.value(QStringLiteral("NF")).toLongLong(), 6, 10, QLatin1Char('0'));
    out.Emissao = FatLocDate(q, "DT_VENDA");
    out.Total = rtl::Currency(v.value(QStringLiteral("TOTAL_LIQUIDO")).toDouble());
    out.Observacao = FatLocText(v, "OBSERVACAO");
    out.Nome = FatLocText(v, "NOME_RAZAO");
    const QString doc = FatLocText(v, "CPF_CNPJ");
    out.Documento = FatLocText(v, "TIPO_CLIENTE") == QStringLiteral("FÍSICA") ? FuncoesU::FormatCpf(doc)
                                                                              : FuncoesU::FormatCnpj(doc);
    out.Endereco = FatLocText(v, "ENDERECO_RESIDENCIAL");
    if (const QString nr = FatLocText(v, "NR_RESIDENCIAL"); !nr.isEmpty()) out.Endereco += QStringLiteral(", Nº") + nr;
    const QString bairro =
        FatLocText(v, "BAIRRO_NOME").isEmpty() ? FatLocText(v, "BAIRRO_RESIDENCIAL") : FatLocText(v, "BAIRRO_NOME");
    if (!bairro.isEmpty()) out.Endereco += QStringLiteral(", BAIRRO ") + bairro;
    if (const QString ref = FatLocText(v, "REFERENCIA_RESIDENCIAL"); !ref.isEmpty())
        out.Endereco += QStringLiteral(", ") + ref;
    out.Cep = FatLocText(v, "CEP_RESIDENCIAL");
    out.Uf = FatLocText(v, "UF");
    out.Cidade = FatLocText(v, "NOME_MUNICIPIO");
    out.RgIe = FatLocText(v, "RG_IE");
    const QString celular = FatLocText(v, "CELULAR");
    const QString fixo = FatLocText(v, "TELEFONE_RESIDENCIAL");
    out.Telefone = FatLocHasDigit(celular) ? celular : (FatLocHasDigit(fixo) ? fixo : QString());

    TQuery i(&db);
    i.SQL.SetText(
        QStringLiteral("SELECT P.CODIGO, I.SERVICO, I.QTDE, I.VL_UNIT, I.VL_VENDIDO FROM VENDAITEM I LEFT JOIN "
                       "PRODUTOS P ON P.COD_PRODUTO = I.COD_PRODUTO WHERE I.NOTA_FISCAL = :pNota AND "
                       "I.QTDECANCELADA IS NULL ORDER BY I.COD_VENDAITEM"));
    i.ParamByName(QStringLiteral("pNota")).SetAsInteger(venda);
    i.Open();
    for (; !i.Eof(); i.Next()) {
        const QVariantMap r = FatLocRow(i);
        out.Itens.push_back({FatLocText(r, "CODIGO"), FatLocText(r, "SERVICO"),
                             r.value(QStringLiteral("QTDE")).toDouble(),
                             rtl::Currency(r.value(QStringLiteral("VL_UNIT")).toDouble()),
                             rtl::Currency(r.value(QStringLiteral("VL_VENDIDO")).toDouble())});
    }

    TQuery p(&db);
    p.SQL.SetText(QStringLiteral(
        "SELECT DT_VENCIMENTO, VL_PARCELA FROM RECEBER WHERE NOTA_FISCAL = :pNota ORDER BY DT_VENCIMENTO, REC_CODIGO"));
    p.ParamByName(QStringLiteral("pNota")).SetAsInteger(venda);
    p.Open();
    for (int n = 1; !p.Eof(); p.Next(), ++n) {
        const QVariantMap r = FatLocRow(p);
        out.Faturas << QStringLiteral("%1º VENC.: %2 - VALOR R$:%3")
                           .arg(n)
                           .arg(FatLocDate(p, "DT_VENCIMENTO"))
                           .arg(FatLocMoney(rtl::Currency(r.value(QStringLiteral("VL_PARCELA")).toDouble())));
    }

    out.Razao = FatLocText(company, "RAZAO_SOCIAL");
    out.EnderecoEmpresa = EnderecoEmpresa(company);
    out.Cnpj = FuncoesU::FormatCnpj(FatLocText(company, "CNPJ"));
    out.Ie = FatLocText(company, "IE");
    out.Im = FatLocText(company, "IM");
    out.Email = FatLocText(company, "EMAIL");
    out.LocalData = LocalData(FatLocText(company, "CIDADE"), hoje);
    out.Logo = FatLocText(company, "IMAGEM_INICIAL");
    return true;
}

} // namespace relFaturaLocacaoRules
