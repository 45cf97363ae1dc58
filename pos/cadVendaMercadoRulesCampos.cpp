#include "pos/cadVendaMercadoRulesCampos.h"

#include "platform/rtl/SysUtils.h"

namespace cadVendaMercadoRules {

namespace {

QString FieldMoney(rtl::Currency v) { return rtl::FormatCurr(QStringLiteral("########0.00"), v); }

// The phone condition of the sale searches, the three forms as parameters.
const char* const kPhoneWhere = "from venda where "
                                "((VENDA_ENTREGAR_TELEFONE=:pTelefone)or(VENDA_ENTREGAR_TELEFONE=:pTelefone2)or(VENDA_"
                                "ENTREGAR_TELEFONE=:pTelefone3))";

void AddFieldPhones(TSqlText& s, const TPhoneForms& p)
{
    s.Params << qMakePair(QStringLiteral("pTelefone"), QVariant(p.Typed))
             << qMakePair(QStringLiteral("pTelefone2"), QVariant(p.WithoutDigit))
             << qMakePair(QStringLiteral("pTelefone3"), QVariant(p.WithNine));
}

} // namespace

// ---- Phones ----------------------------------------------------------------------------------

TPhoneForms PhoneForms(const QString& typed)
{
    const QString t = typed.left(14);
    return {t, t.left(4) + t.mid(5, 9), t.left(4) + QStringLiteral("9") + t.mid(4, 10)};
}

int PhoneDigits(const QString& typed)
{
    int n = 0;
    for (QChar c : typed)
        if (c.isDigit()) ++n;
    return n;
}

// ---- Delivery texts --------------------------------------------------------------------------

QString FoundIdentification(const QString& identification)
{
    const int colon = identification.indexOf(QLatin1Char(':')) + 1; // 1-based, 0: none
    if (colon == 0) return identification;
    return identification.left(std::max(0, colon - 4));
}

QString RegisterAddress(const QString& address, const QString& number, const QString& reference,
                        const QString& neighbourhoodName, const QString& neighbourhoodText)
{
    QString s = address.trimmed();
    s += number.trimmed().isEmpty() ? QStringLiteral(", S/N") : QStringLiteral(", ") + number;
    if (!reference.trimmed().isEmpty()) s += QStringLiteral(" - ") + reference;
    if (!neighbourhoodName.trimmed().isEmpty()) s += QStringLiteral(" - ") + neighbourhoodName;
    else if (!neighbourhoodText.trimmed().isEmpty()) s += QStringLiteral(" - ") + neighbourhoodText;
    return s;
}

QString SearchAddress(const QString& address, const QString& number, const QString& neighbourhoodName,
                      const QString& neighbourhoodText)
{
    QString s = address;
    if (!number.trimmed().isEmpty()) s += QStringLiteral(", ") + number;
    if (!neighbourhoodName.trimmed().isEmpty()) s += QStringLiteral(" - ") + neighbourhoodName;
    else if (!neighbourhoodText.trimmed().isEmpty()) s += QStringLiteral(" - ") + neighbourhoodText;
    return s;
}

QString AddressQuestion(const QString& address)
{
    return QStringLiteral("Endereço encontrado:\n") + address + QStringLiteral("\nDeseja utilizar");
}

bool DeliveryInCash(const QString& chosenForm, const QString& saleForm)
{
    return chosenForm == QLatin1String("DINHEIRO") || saleForm == QLatin1String("DINHEIRO");
}

QString LastSalesText(const QList<TLastSale>& sales)
{
    if (sales.isEmpty()) return QString();
    QString s = QStringLiteral("Últimas Vendas:");
    for (int i = 0; i < sales.size() && i < 3; ++i)
        s += QStringLiteral(" ") + sales[i].Date + QStringLiteral(" R$ ") + FieldMoney(sales[i].Total) +
             QStringLiteral(" | ");
    return s;
}

TSqlText LastDeliverySql(const TPhoneForms& phones, int sale)
{
    TSqlText s;
    s.Lines << QStringLiteral("select FIRST 1 NOTA_IDENTIFICACAO,VENDA_ENTREGAR_LOCAL,")
            << QStringLiteral("VENDA_ENTREGAR_PARA,VENDA_ENTREGAR_OBS,VENDA_ENTREGAR_TELEFONE,BAIRRO_NOME,NOTA_"
                              "FORMAPGTO_ENTREGA,BAIRRO_CODIGO,"
                              "NOTA_TROCOPARA")
            << QString::fromLatin1(kPhoneWhere) + QStringLiteral(" and venda.excluido is null");
    AddFieldPhones(s, phones);
    if (sale > 0) {
        s.Lines << QStringLiteral("and venda.nota_fiscal<>:pNota");
        s.Params << qMakePair(QStringLiteral("pNota"), QVariant(sale));
    }
    s.Lines << QStringLiteral("and coalesce(venda.venda_entregar_local,'')<>''")
            << QStringLiteral("and venda.total_bruto>0")
            << QStringLiteral("order by excluido desc, venda.nota_fiscal desc");
    return s;
}

TSqlText RegisterPhoneSql(const TPhoneForms& phones)
{
    TSqlText s;
    s.Lines << QStringLiteral("select case when clientes.tipo_cliente='FÍSICA' then clientes.nome_razao else "
                              "clientes.fantasia end as nome,")
            << QStringLiteral("clientes.endereco_residencial,clientes.nr_residencial,clientes.referencia_residencial,"
                              "clientes.bairro_residencial,"
                              "cad_bairro.bairro_codigo,cad_bairro.bairro_nome")
            << QStringLiteral("from clientes")
            << QStringLiteral("left join cad_bairro on (cad_bairro.bairro_codigo=clientes.bairro_codigo)")
            << QStringLiteral(
                   "where ((clientes.telefone_residencial=:pTelefone)or(clientes.telefone_residencial=:pTelefone2)or"
                   "(clientes.telefone_residencial=:pTelefone3)")
            << QStringLiteral(
                   "or (clientes.celular=:pTelefone)or(clientes.celular=:pTelefone2)) and clientes.cli_status='ATIVO'");
    AddFieldPhones(s, phones);
    return s;
}

TSqlText LastSalesSql(const TPhoneForms& phones, int sale)
{
    TSqlText s;
    s.Lines << QStringLiteral("select venda.dt_venda,venda.total_liquido")
            << QString::fromLatin1(kPhoneWhere) + QStringLiteral(" and venda.excluido is null");
    AddFieldPhones(s, phones);
    if (sale > 0) {
        s.Lines << QStringLiteral("and venda.nota_fiscal<>:pNota");
        s.Params << qMakePair(QStringLiteral("pNota"), QVariant(sale));
    }
    s.Lines << QStringLiteral("and venda.total_bruto>0") << QStringLiteral("order by 1 desc");
    return s;
}

TSqlText PhoneHistorySql(const TPhoneForms& phones)
{
    TSqlText s;
    s.Lines << QStringLiteral("select NOTA_FISCAL,DT_VENDA,TOTAL_LIQUIDO") << QString::fromLatin1(kPhoneWhere)
            << QStringLiteral("and coalesce(venda.excluido,'')=''") << QStringLiteral("and venda.total_bruto>0")
            << QStringLiteral("order by 1 desc");
    AddFieldPhones(s, phones);
    return s;
}

// ---- Table, comanda and seller fields --------------------------------------------------------

bool TableKeyPasses(QChar key, const QString& codeFieldText)
{
    if (key == QLatin1Char(' ')) return false;
    if (key == QLatin1Char(',') && codeFieldText.contains(QLatin1Char(','))) return false;
    return key.isDigit() || key == QLatin1Char('-') || key == QLatin1Char(',') || key == QChar(8) ||
           key == QLatin1Char('*');
}

bool ComandaKeyPasses(QChar key)
{
    return key.isDigit() || key == QLatin1Char(',') || key == QChar(8) || key == QLatin1Char('*');
}

bool SellerKeyPasses(QChar key, const QString& codeFieldText)
{
    if (key == QLatin1Char(',') && codeFieldText.contains(QLatin1Char(','))) return false;
    return ComandaKeyPasses(key);
}

bool TableTextIsBarcode(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String("0")) return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && v > 9999999999.0;
}

QString ComandaLimitRefusal(const QString& maxComanda, bool tableKind, const QString& typed)
{
    if (maxComanda.trimmed().isEmpty() || !tableKind) return QString();
    bool okMax = false, okTyped = false;
    const qint64 limit = maxComanda.trimmed().toLongLong(&okMax);
    const qint64 number = typed.trimmed().toLongLong(&okTyped);
    if (!okMax || !okTyped || number <= limit) return QString();
    return QStringLiteral("Liberado somente até comanda ") + maxComanda.trimmed();
}

QString CutComanda(const QString& typed) { return typed.size() == 8 ? typed.left(7) : typed; }

std::optional<qint64> ComandaCardNumber(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (QChar c : t)
        if (!c.isDigit()) return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

TFieldMove NeighbourhoodKey(bool enter, bool down, bool escape, const QString& text, const QString& entered,
                            bool listShown)
{
    if ((enter && !text.isEmpty()) || down)
        return listShown && !(text == entered && !text.isEmpty()) ? TFieldMove::List : TFieldMove::Next;
    if (enter) return TFieldMove::Next;
    return escape ? TFieldMove::Back : TFieldMove::Stay;
}

// ---- Identification --------------------------------------------------------------------------

TSqlText NameBillNumberSql(bool lowest, bool onlyTables, int partnerCash)
{
    TSqlText s;
    s.Lines << (lowest ? QStringLiteral("select min(venda.nota_mesa) as nota_mesa from venda")
                       : QStringLiteral("select max(venda.nota_mesa) as nota_mesa from venda"));
    s.Lines << (onlyTables
                    ? QStringLiteral("where (((venda.nota_mesa > 0)or(venda.nota_mesa < 0))and(venda.nota_mesa>500))")
                    : QStringLiteral("where (((venda.nota_mesa > 0)or(venda.nota_mesa < 0))and(venda.nota_mesa<500))"));
    s.Lines << QStringLiteral("and VENDA.FORMA_PAGAMENTO is null") << QStringLiteral("and VENDA.excluido is null");
    if (partnerCash >= 1) {
        s.Lines << QStringLiteral("and VENDA.ECF_CODIGO2=:pCaixa");
        s.Params << qMakePair(QStringLiteral("pCaixa"), QVariant(partnerCash));
    }
    return s;
}

TSqlText FingerprintBillNumberSql(bool lowest, int partnerCash)
{
    TSqlText s;
    s.Lines << (lowest ? QStringLiteral("select min(venda.nota_mesa) as nota_mesa from venda")
                       : QStringLiteral("select max(venda.nota_mesa) as nota_mesa from venda"));
    s.Lines << QStringLiteral("where venda.bo_orcamento=''") << QStringLiteral("and venda.excluido is null")
            << QStringLiteral("and VENDA.FORMA_PAGAMENTO is null");
    if (partnerCash >= 1) {
        s.Lines << QStringLiteral("AND VENDA.ECF_CODIGO2=:pCaixa");
        s.Params << qMakePair(QStringLiteral("pCaixa"), QVariant(partnerCash));
    }
    return s;
}

int IdentifiedBillNumber(int current, int threshold, bool headerVisible, bool onlyTables, int lowest, int highest)
{
    int n = current;
    // Identified bills count downwards below every table: a positive lowest number (only tables
    // open) would hand out a table's number.
    if (current < threshold) n = headerVisible ? std::min(lowest, 0) - 1 : highest + 1;
    if (onlyTables) n = highest + 1;
    return n;
}

QString LimitText(const rtl::Currency& limit) { return QStringLiteral("LIMITE: ") + FieldMoney(limit); }

bool CreditFits(const TCreditCheck& c)
{
    if (c.Overridden || c.NoLimit) return true;
    const rtl::Currency amount = c.Total + c.PendingLine;
    return c.Limit >= amount && c.Limit >= rtl::Currency(0.0);
}

// ---- Merge -----------------------------------------------------------------------------------

TSqlText MergeSourceSql(bool byComanda, qint64 key)
{
    TSqlText s;
    s.Lines << QStringLiteral("SELECT venda.nota_fiscal FROM VENDA")
            << QStringLiteral(
                   "where ((((venda.nota_mesa > 0)or(venda.nota_mesa < 0))and(venda.nota_mesa is not null)) or "
                   "((venda.nota_identificacao is not null)and(venda.nota_identificacao<>'')))")
            << QStringLiteral("and VENDA.FORMA_PAGAMENTO is null") << QStringLiteral("and VENDA.excluido is null")
            << QStringLiteral("and ((not venda.total_liquido+coalesce(venda.NOTA_TOT_REC_PARCIAL,0)=0) or "
                              "(venda.nota_identificacao is not null) )");
    if (byComanda) {
        s.Lines << QStringLiteral("and venda.nota_mesa=:pComanda");
        s.Params << qMakePair(QStringLiteral("pComanda"), QVariant(key));
    } else {
        s.Lines << QStringLiteral("and venda.cod_cliente=:pCliente");
        s.Params << qMakePair(QStringLiteral("pCliente"), QVariant(key));
    }
    s.Lines << QStringLiteral("order by 1 desc");
    return s;
}

// ---- Service-number panel --------------------------------------------------------------------

QString PanelMessage(const QString& tradeName, const QString& number)
{
    return tradeName.trimmed() + QStringLiteral(".  SENHA ") + number;
}

QString PhonePrefix(const QString& areaCode)
{
    return areaCode.trimmed().isEmpty() ? QStringLiteral("(66)") : areaCode;
}

TMergeReload MergeReload(bool byComanda, int table, int customer, int consumer, int sale)
{
    TMergeReload r;
    if (byComanda) r.Table = table;
    else if (customer > 0 && customer != consumer) r.Customer = customer;
    if (r.Table == 0 && r.Customer < 1) r.Sale = sale;
    return r;
}

} // namespace cadVendaMercadoRules
