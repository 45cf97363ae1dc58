/*
 * Joins fields with the separator |&|: Page writes the header, calls ItemText for each product,
 * then appends the totals and closing sections. Every piece ends with a separator, so the next one
 * follows directly. Key builds the access key in the header from values the page also prints, so
 * the two must stay in step. RawPage turns the finished text into line breaks for tests that start
 * from the page as the browser shows it.
 */
#pragma once
// The national portal's complete query of a three-item NF-e 4.00, as its text is captured: the
// converter's tests read it as text, the key screen's tests serve it from the fixture portal.

#include "fiscal/core/util/RvdDFeUtil.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

namespace portal_page_fixture {

// The page as the browser gives it: a run of k separators comes from 2k - 1 line breaks.
inline QString RawPage(const QString& prepared)
{
    // Matches a whole run at once, because its length decides the number of line breaks.
    static const QRegularExpression runs(QStringLiteral("(\\|&\\|)+"));
    QString out;
    int last = 0;
    auto it = runs.globalMatch(prepared);
    while (it.hasNext()) {
        const auto m = it.next();
        out += prepared.mid(last, m.capturedStart() - last);
        // A separator has three characters: the two around an empty value make 6, so k is 2 and 3
        // line breaks come out, while a single one gives 1.
        const int k = int(m.capturedLength() / 3);
        out += QString(2 * k - 1, QLatin1Char('\n'));
        last = int(m.capturedEnd());
    }
    return out + prepared.mid(last);
}

inline const QString kEmitente = QStringLiteral("11222333000181");

inline QString Key()
{
    // State 35 (SP), March 2027, the issuer's CNPJ, series 1, number 123 and model 55 also stand
    // in Page as fixed text; change both together.
    return dfe::BuildAccessKey(35, rtl::EncodeDate(2027, 3, 15), kEmitente, 1, 123, 1, 12345678, 55);
}

// Texts in Brazilian notation, used as they stand. Page fills them by position, so swapping two of
// the six strings, such as unit and total, would still compile.
struct TItem {
    QString desc, qty, un, unit, total, cprod;
    bool simples;
};

// One item of the complete query as the portal lays it out, ending with the COFINS heading that
// opens the next item.
inline QString ItemText(int n, const TItem& i)
{
    // Quantity, unit and total each occur three times in an item and the unit price twice, so one
    // field changes all its places.
    QString s = QString::number(n) + "|&|" + i.desc + "|&|" + i.qty + "|&|" + i.un + "|&|" + i.total +
                "|&||&|Código do Produto|&|" + i.cprod +
                "|&|Código NCM|&|22021000|&|CFOP|&|5102|&|"
                "Código EAN Comercial|&|SEM GTIN|&|Unidade Comercial|&|" +
                i.un + "|&|Quantidade Comercial|&|" + i.qty +
                "|&|Código EAN Tributável|&|SEM GTIN|&|Unidade Tributável|&|" + i.un + "|&|Quantidade Tributável|&|" +
                i.qty + "|&|Valor unitário de comercialização|&|" + i.unit + "|&|Valor unitário de tributação|&|" +
                i.unit +
                "|&|Valor do Desconto|&|1,50|&|Outras despesas acessórias|&|0,25|&|Informações adicionais do produto|&|"
                "LOTE " +
                QString::number(n) + "|&|ICMS Normal e ST|&|Origem da Mercadoria|&|0 - Nacional|&|";
    // The regime changes the label as well as the code; the rest of the item is the same for both.
    if (i.simples)
        s += "Código de Situação da Operação - Simples Nacional|&|102 - Tributada pelo Simples Nacional sem permissão "
             "de crédito|&|";
    else s += "Tributação do ICMS|&|00 - Tributada integralmente|&|";
    // The total is the base of both ICMS and IPI, but 9,00 and 5,00 are fixed texts. Three items
    // of 5,00 make the 15,00 of IPI that Page prints in the totals, so another item means changing
    // that figure.
    s += "Modalidade Definição da BC ICMS NORMAL|&|3 - Valor da Operação|&|Base de Cálculo do ICMS Normal|&|" +
         i.total +
         "|&|Alíquota do ICMS Normal|&|18,0000|&|Valor do ICMS Normal|&|9,00|&|"
         "Imposto Sobre Produtos Industrializados|&|Código de Enquadramento|&|999|&|Base de Cálculo|&|" +
         i.total +
         "|&|Alíquota|&|10,0000|&|Valor IPI|&|5,00|&|CST|&|50|&|PIS|&||&|CST|&|01|&||&||&|COFINS|&||&|CST|&|01|&|";
    return s;
}

// A three-item NF-e 4.00 complete query, in its prepared form.
inline QString Page(bool simples = false, const QString& versao = QStringLiteral("4.00"),
                    const QString& qty2 = QStringLiteral("3,0000"))
{
    // Each total is quantity times unit price rounded to cents: 1.200,5000 x 0,8765 is 1052,23825,
    // shown as 1.052,24. A caller's qty2 replaces only the quantity of the second item; its price
    // and total stay.
    const QList<TItem> items{
        {"AGUA MINERAL 500ML", "24,0000", "UN", "1,2500000000", "30,00", "A100", simples},
        {"REFRIGERANTE 2L", qty2, "CX", "33,3333333333", "100,00", "B200", simples},
        {"SUCO 1L", "1.200,5000", "UN", "0,8765", "1.052,24", "C300", simples},
    };
    // The uneven spelling is part of the fixture: blanks at the end of some labels, an ampersand
    // left as its HTML entity, the recipient's state registration with and without dots, and the
    // street number inside the address or as a field of its own. Tidying the text would lose those
    // cases.
    QString s =
        "Consulta Completa|&|Chave de acesso|&|" + dfe::FormatAccessKey(Key()) +
        "|&|Número de Emissores|&|1|&|Número|&|123|&|Versão XML|&|" + versao +
        "|&|Dados da NF-e|&|"
        "Modelo|&|55|&|Série|&|1|&|Data de emissão|&|15/03/2027 10:20:30-03:00|&|"
        "Valor Total da Nota Fiscal  |&|1.234,56|&|"
        "EMITENTE|&|CNPJ|&|11.222.333/0001-81|&|Nome/Razão Social|&|DISTRIBUIDORA SUL|&|"
        "Inscrição Estadual|&|123.456.789.110|&|UF|&|SP|&|"
        "DESTINATÁRIO|&|CNPJ|&|11.444.777/0001-61|&|Nome/Razão Social|&|MERCADO CENTRAL|&|"
        "Inscrição Estadual|&|987654321|&|UF|&|SP|&|"
        "EMISSÃO|&|Processo|&|0 - com aplicativo do Contribuinte|&|Versão do Processo|&|ERP 2.1|&|"
        "Tipo de Emissão|&|1 - Normal|&|Finalidade|&|1 - Normal|&|Natureza da Operação|&|VENDA DE MERCADORIA|&|"
        "Tipo da Operação|&|1 - Saída|&|Forma de Pagamento|&|1 - A prazo|&|Digest Value da NF-e |&|abcDEF123=|&|"
        "Autorização de Uso |&|135270000000001|&|Recebida às 15/03/2027 10:30:00|&|"
        "Dados do Emitente|&|Nome / Razão Social|&|DISTRIBUIDORA SUL &amp; CIA LTDA|&|Nome Fantasia|&|SUL|&|"
        "CNPJ|&|11.222.333/0001-81|&|Endereço|&|Rua X, 123|&|Bairro / Distrito|&|Centro|&|CEP|&|01001-000|&|"
        "Município|&|3550308 - SAO PAULO|&|Telefone|&|(11) 3333-4444|&|UF|&|SP|&|País|&|1058 - BRASIL|&|"
        "Inscrição Estadual|&|123.456.789.110|&|Município da Ocorrência do Fato Gerador do ICMS|&|3550308|&|"
        "Dados do Destinatário|&|Nome / Razão Social|&|MERCADO CENTRAL|&|CNPJ|&|11.444.777/0001-61|&|"
        "Endereço|&|Av Brasil|&|45|&|Bairro / Distrito|&|Jardim|&|CEP|&|13010-000|&|"
        "Município|&|3509502 - CAMPINAS|&|Telefone|&|1932221111|&|UF|&|SP|&|País|&|1058 - BRASIL|&|"
        "Inscrição estadual|&|987.654.321|&|Inscrição SUFRAMA|&||&|"
        "Dados dos Produtos e Serviços|&|Num.|&|Descrição|&|Qtd.|&|Unidade Comercial|&|Valor(R$)|&|";
    for (int n = 0; n < items.size(); ++n) s += ItemText(n + 1, items[n]);
    // The instalments of 600,00 and 634,56 add up to the 1.234,56 in the header, so the three
    // figures change together.
    s +=
        "Totais|&|Valor do Frete|&|10,00|&|Valor do Seguro|&|2,50|&|Outras Despesas Acessórias|&|1,25|&|"
        "Valor Total do IPI|&|15,00|&|"
        "Dados do Transporte|&|Modalidade do Frete|&|0 - Contratação do Frete por conta do Remetente (CIF)|&|"
        "TRANSPORTADOR|&|CNPJ|&|22.333.444/0001-90|&|Razão Social / Nome|&|TRANSPORTES RAPIDO LTDA|&|"
        "Inscrição Estadual|&|111222333|&|Endereço Completo|&|Rua das Cargas, 10|&|Município|&|GUARULHOS|&|UF|&|SP|&|"
        "VEÍCULO|&|Placa|&|ABC1D23|&|VOLUMES|&|Quantidade|&|3|&|Espécie|&|CAIXA|&|Marca dos Volumes|&|SUL|&|"
        "Numeração|&|1-3|&|Peso Líquido|&|12,500|&|Peso Bruto|&|13,750|&|"
        "Dados de Cobrança|&|DUPLICATAS|&|Número|&|Vencimento|&|Valor|&||&|001|&|15/04/2027|&|600,00|&||&|"
        "002|&|15/05/2027|&|634,56|&||&|FORMAS DE PAGAMENTO|&|Meio|&|Boleto|&|"
        "Informações Adicionais|&|INFORMAÇÕES COMPLEMENTARES DE INTERESSE DO FISCO|&|Documento emitido por ME ou EPP|&|"
        "INFORMAÇÕES COMPLEMENTARES DE INTERESSE DO CONTRIBUINTE|&|Pedido 4512|&|"
        "Exibir Autorização de Uso|&|OBSERVAÇÕES DO CONTRIBUINTE|&|Campo|&|Texto|&|PEDIDO|&|4512|&|"
        "VENDEDOR|&|Carlos|&|Dados de Nota Fiscal Avulsa|&|";
    return s;
}

} // namespace portal_page_fixture
