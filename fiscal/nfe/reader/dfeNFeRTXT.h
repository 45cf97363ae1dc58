#pragma once
// Reads an NF-e held in the TXT import format into the document model. Each field of a record is
// found by the position of its name in the record's layout line of the file's version, so one
// routine reads every version: a field the version's layout lacks reads as empty.
// The reader neither clears the model nor its collections: it is meant for a fresh document.

#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/core/xml/dfeGerador.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace nfe {

class TNFe;

class TNFeRTXT {
public:
    explicit TNFeRTXT(TNFe& AOwner);
    TNFeRTXT(const TNFeRTXT&) = delete;
    TNFeRTXT& operator=(const TNFeRTXT&) = delete;

    TNFe& NFe;
    // The file's lines (LerTxt leaves them as they are).
    QStringList ConteudoArquivo;
    // The layout lines of the file's version, rewritten as "§" + record and fields.
    QStringList LayoutArquivoTXT;
    QString Registro; // the record being read, as "§" + line + "|"
    QString FID;      // its upper-cased name

    // False when no file has that path; other file errors raise. UTF-8 when the bytes are valid
    // UTF-8, otherwise Windows-1252.
    bool CarregarArquivo(const QString& CaminhoArquivo);
    // The lines of a text already in memory, split as the file's would be.
    void CarregarTexto(QString Texto);
    // False when the content is not an NF-e TXT of a supported version. Meant to run once.
    bool LerTxt();
    void LerRegistro(const QString& Registro);
    // The typed value of a field of the current record; raises "Erro ao ler o campo ..." on a
    // value that does not convert.
    QVariant LerCampo(dfe::TdfeTipoCampo Tipo, const QString& TAG);
    QString RetornarConteudoTag(const QString& TAG);
    // The number of field separators before TAG in the layout line Conteudo; 0 when absent.
    int LocalizarPosicaoTAG(const QString& TAG, const QString& Conteudo) const;

private:
    struct TCampoLayout;
    struct TLayoutIndexado;
    template <typename Tag> QVariant Campo(dfe::TdfeTipoCampo Tipo, Tag TAG);
    template <typename Tag> QStringView ConteudoTag(Tag TAG);
    // The field's text, left-trimmed; empty where the record has no such field.
    template <typename Tag> QStringView Valor(Tag TAG);
    template <typename Tag> QString Texto(Tag TAG);
    template <typename Tag> double Decimal(Tag TAG);
    template <typename Tag> ERvdDFeException Falha(Tag TAG, QStringView texto) const;
    const std::vector<TCampoLayout>* CamposDoRegistro();
    static std::shared_ptr<const TLayoutIndexado> LayoutDaVersao(const QString& versao);
    QString Str(const char* tag);
    template <typename E> E Cod(E (*conversao)(bool&, const QString&), const char* tag);
    QString Esp(const char* tag);
    int Int(const char* tag);
    double Dec(const char* tag);
    double Dat(const char* tag);
    double DatHor(const char* tag);
    // A record's id of up to eight ASCII characters packed in one number, the names at compile
    // time: each record is matched against a hundred of them.
    struct TIdRegistro {
        std::uint64_t Codigo = 0;
        consteval TIdRegistro(const char* nome)
        {
            int n = 0;
            for (; nome[n]; ++n) {
                if (n == 8 || static_cast<unsigned char>(nome[n]) >= 0x80) throw "nome de registro inválido";
                Codigo |= std::uint64_t(static_cast<unsigned char>(nome[n])) << (8 * n);
            }
        }
        // 0 (no name's code) for an id that does not fit.
        static std::uint64_t Codificar(const QString& id)
        {
            if (id.size() > 8) return 0;
            std::uint64_t c = 0;
            for (qsizetype i = 0; i < id.size(); ++i) {
                const char16_t u = id.at(i).unicode();
                if (u == 0 || u >= 0x80) return 0;
                c |= std::uint64_t(u) << (8 * i);
            }
            return c;
        }
    };
    // Inline: a record passes a hundred of these tests, each a few compares once unrolled.
    bool Registros(std::initializer_list<TIdRegistro> nomes) const
    {
        for (const TIdRegistro& nome : nomes)
            if (nome.Codigo == FIDCodigo) return true;
        return false;
    }

    double FVersao = 0;
    std::uint64_t FIDCodigo = 0; // FID packed as TIdRegistro does
    // Each field is read by name many times per document: the layout is indexed once per version
    // (by record, first line first) and the record split once, each redone when its source changes.
    std::shared_ptr<const TLayoutIndexado> FLayout;
    QString FCamposDe;
    const std::vector<TCampoLayout>* FCampos = nullptr;
    QString FPartesDe;
    std::vector<std::pair<qsizetype, qsizetype>> FPartes; // start and length of each field
    bool FLayoutProprio = false;                          // made from LayoutArquivoTXT, not a version's own
};

} // namespace nfe
