/*
 * Keeps the payment and card brand codes in two tables and derives from them the combo items, the
 * grid names and the rules by form. A typed payment goes through ConfereAdicionar first and then,
 * as the TLinha part of the same TEntrada, through Linha, which turns it into column values. Both
 * ask FormaCartao and FormaVencimento which inputs count for a form, so a change in either shifts
 * the checks and the stored row together. Nothing here keeps state between calls beyond the two
 * item lists.
 */
#include "sales/CadVendaPgtoNfeRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/DateUtils.h"
#include "sales/CadVendaItemDados.h"

namespace CadVendaPgtoNfeRules {

namespace {

// The first two characters of Item are the code that PgtoNome searches by, so each Item must start
// with a two-character code.
struct TPgtoCodigo {
    const char* Item;
    const char* Nome;
};

const TPgtoCodigo kFormas[] = {{"01=Dinheiro", "DINHEIRO"},
                               {"02=Cheque", "CHEQUE"},
                               {"03=Cartão de Crédito", "CARTÃO DE CRÉDITO"},
                               {"04=Cartão de Débito", "CARTÃO DE DÉBITO"},
                               {"05=Crédito Loja", "CRÉDITO LOJA"},
                               {"10=Vale Alimentação", "VALE ALIMENTAÇÃO"},
                               {"11=Vale Refeição", "VALE REFEIÇÃO"},
                               {"12=Vale Presente", "VALE PRESENTE"},
                               {"13=Vale Combustível", "VALE COMBUSTÍVEL"},
                               {"90=Sem Pagamento", "SEM PAGAMENTO"},
                               {"99=Outros (à prazo)", "OUTROS - À PRAZO"}};
const TPgtoCodigo kBandeiras[] = {{"01=Visa", "VISA"},
                                  {"02=Mastercard", "MASTERCARD"},
                                  {"03=American Express", "AMERICAN EXPRESS"},
                                  {"04=Sorocred", "SOROCRED"},
                                  {"99=Outros ", "OUTROS"}};

template <size_t N> QStringList PgtoItems(const TPgtoCodigo (&table)[N])
{
    QStringList items;
    for (const TPgtoCodigo& c : table) items << QString::fromUtf8(c.Item);
    return items;
}

// The code is trimmed but not padded: " 03 " finds "CARTÃO DE CRÉDITO", while "3" matches nothing
// and gives a null string.
template <size_t N> QString PgtoNome(const TPgtoCodigo (&table)[N], const QString& code)
{
    for (const TPgtoCodigo& c : table)
        if (QString::fromUtf8(c.Item).left(2) == code.trimmed()) return QString::fromUtf8(c.Nome);
    return QString();
}

} // namespace

// Built on the first call and kept for the program's life, so the returned reference stays valid.
const QStringList& FormaItens()
{
    static const QStringList items = PgtoItems(kFormas);
    return items;
}

const QStringList& BandeiraItens()
{
    static const QStringList items = PgtoItems(kBandeiras);
    return items;
}

QString NomeForma(const QString& code) { return code.trimmed().isEmpty() ? QString() : PgtoNome(kFormas, code); }
QString NomeBandeira(const QString& code) { return code.trimmed().isEmpty() ? QString() : PgtoNome(kBandeiras, code); }
// Compared exactly, without the trimming that NomeForma does, so the caller must pass the bare
// two-character code.
bool FormaCartao(const QString& code) { return code == QLatin1String("03") || code == QLatin1String("04"); }
bool FormaVencimento(const QString& code) { return code == QLatin1String("02") || code == QLatin1String("99"); }

// The first failed check decides both message and focus, so the order of the tests is the order in
// which the user is led through the inputs.
TRecusa ConfereAdicionar(const TEntrada& e)
{
    if (e.Forma.isEmpty()) return {QStringLiteral("Favor informar uma forma de pagamanento"), TFoco::Forma};
    // Refuses zero and negative values, and also unreadable text, which the view turns into zero.
    if (!(e.Valor > 0)) return {QStringLiteral("Favor informar o valor"), TFoco::Valor};
    // Reaching the limit exactly is accepted: with 100,00 to pay and 60,00 already listed, 40,00
    // passes and 40,01 is refused.
    if (e.Valor + e.TotalPgto > e.Restante)
        return {QStringLiteral("O total das forma de pgto não pode passar de ") + e.RestanteTexto, TFoco::Valor};
    if (FormaVencimento(e.Forma) && !FuncoesU::IsDateTimeText(e.Vencimento))
        return {QStringLiteral("Favor informar a data do vencimento!"), TFoco::Vencimento};
    if (FormaCartao(e.Forma)) {
        if (!e.Administradora)
            return {QStringLiteral("Favor informar uma administradora de cartão!"), TFoco::Administradora};
        if (e.Bandeira.isEmpty()) return {QStringLiteral("Favor informar uma bandeira"), TFoco::Bandeira};
        if (e.Autorizacao.trimmed().isEmpty())
            return {QStringLiteral("Favor informar o nr.documento cartão"), TFoco::Autorizacao};
    }
    return {};
}

// The digits are taken before the cut. A punctuated CNPJ has 18 characters, and cutting it to 14
// first would leave only 11 digits.
QString CnpjArmazenado(const QString& cpfCnpj) { return FuncoesU::OnlyDigits(cpfCnpj).left(14); }

// Any column other than the two named is treated as the administrator's CNPJ, so a further column
// needs its own test before the lookup.
QString Celula(TDatabase& db, const QString& column, const QString& stored)
{
    if (column == QLatin1String("FORMAPGTONFE_FORMA")) return NomeForma(stored);
    if (column == QLatin1String("FORMAPGTONFE_BANDEIRA")) return NomeBandeira(stored);
    if (stored.trimmed().isEmpty()) return QString();
    // The column keeps the digits.
    const QString name = CadVendaItemDados::FantasiaDoCnpj(db, stored.trimmed(), CnpjArmazenado(stored));
    return name.trimmed().isEmpty() ? stored : name;
}

// A form that is not a card gets empty card columns even if those inputs still hold text. Form
// "01" yields six columns, and "02" with a readable date yields seven.
std::vector<std::pair<const char*, QVariant>> Linha(const TLinha& l)
{
    const bool card = FormaCartao(l.Forma);
    std::vector<std::pair<const char*, QVariant>> c{
        {"NOTA_FISCAL", l.NotaFiscal},
        {"FORMAPGTONFE_FORMA", l.Forma},
        {"FORMAPGTONFE_VALOR", l.Valor.ToDouble()},
        // The column holds 14 characters: the administrator's CNPJ is kept as its digits.
        {"FORMAPGTONFE_CNPJCARTAO", card && !l.AdmCpfCnpj.isNull() ? CnpjArmazenado(l.AdmCpfCnpj) : QString()},
        {"FORMAPGTONFE_BANDEIRA", card ? l.Bandeira : QString()},
        {"FORMAPGTONFE_DOCUMENTOCARTO", card ? l.Autorizacao : QString()}};
    // The date is tested again because StrToDateTime needs readable text and Linha can be called
    // without ConfereAdicionar; otherwise the due date column is left out of the list.
    if (FormaVencimento(l.Forma) && FuncoesU::IsDateTimeText(l.Vencimento))
        c.emplace_back("FORMAPGTONFE_VENCIMENTO", rtl::StrToDateTime(l.Vencimento));
    return c;
}

} // namespace CadVendaPgtoNfeRules
