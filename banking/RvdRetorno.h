#pragma once
// What a bank layout tells the return framing about its files: where each record keeps the
// account it belongs to, which record types and segments it has, where the settlement's dates
// stand. The framing (TRvdBancoClass::ReadReturn400 and ReadReturn240) checks the whole file
// against it before the layout reads a single title, so a layout supplies only its columns.

#include <QList>
#include <QString>

namespace rvd {

// A field of a record: its first column (1-based) and its width; 0 for a field the record lacks.
struct TRvdCampo {
    int Coluna = 0;
    int Tamanho = 0;
    bool Existe() const { return Coluna > 0 && Tamanho > 0; }
};

// Where a record carries its account. Every field listed must be present and equal to the
// account's (the issuer's document and branch and account as numbers, the agreement and the
// company code without their leading zeros).
struct TRvdCamposConta {
    TRvdCampo Documento; // the issuer's CNPJ or CPF
    TRvdCampo Agencia;
    TRvdCampo Conta;
    TRvdCampo Convenio;
    TRvdCampo CodigoEmpresa;
    // The account's last digits when the record keeps them apart from the rest (far along the
    // record): they follow the digits of Conta.
    TRvdCampo ContaFim;
};

// A count and a sum the CNAB 400 trailer keeps of the titles with some occurrence codes.
struct TRvdTotal400 {
    QList<int> Ocorrencias; // the codes of the title's occurrence field it counts; none: every title
    TRvdCampo Quantidade;   // of the trailer; none when the trailer keeps only the sum
    TRvdCampo Valor;        // of the trailer; none when it keeps only the count
    // The title's value fields the sum may add: where the layout leaves it open which of them the
    // bank adds (the face value or the amount paid), a sum equal to that of any one is right.
    QList<TRvdCampo> Somados;
};

// CNAB 400: header "0", details, trailer "9" on the last line, a sequence number in every record.
struct TRvdRetorno400 {
    bool Lido = false; // false: the layout has no CNAB 400 reader
    TRvdCampo Banco{77, 3};
    QList<int> OutrosNumeros; // other numbers the bank's headers carry besides its own
    TRvdCamposConta Header, Detalhe;
    QString TiposTitulo = QStringLiteral("1"); // record types (column 1) read as titles
    QString TiposIgnorados;                    // the layout's other detail types, passed over
    TRvdCampo Sequencia{395, 6};
    // Of a title's record: a settled title without both valid dates is refused.
    TRvdCampo DataOcorrencia, DataCredito;
    // The trailer's counts and sums, each checked against the titles; the occurrence field of a
    // title's record when there are any.
    TRvdCampo Ocorrencia;
    QList<TRvdTotal400> Totais;
};

// CNAB 240: file header "0", lots ("1", details "3" by segment, trailer "5"), file trailer "9";
// columns as FEBRABAN places them, which a layout changes only where its bank differs.
struct TRvdRetorno240 {
    bool Lido = false; // false: the layout has no CNAB 240 reader
    TRvdCamposConta Header{{19, 14}, {53, 5}, {59, 12}, {33, 20}, {}, {}};
    TRvdCamposConta Lote{{19, 15}, {54, 5}, {60, 12}, {34, 20}, {}, {}};
    TRvdCamposConta SegmentoT{{}, {18, 5}, {24, 12}, {}, {}, {}};
    // Letters of segments the layout defines after a title's U and does not read. Any other
    // letter than T, U and these refuses the file.
    QString SegmentosIgnorados;
    // A U segment before the file's first T is passed over instead of refusing the file.
    bool SegmentoUSemTituloIgnorado = false;
    // Of segment U.
    TRvdCampo DataOcorrencia{138, 8}, DataCredito{146, 8};
};

} // namespace rvd
