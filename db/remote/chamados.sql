-- The support tickets database (MariaDB 10.5 or later, or MySQL 8). Run it once as the
-- database's administrator, inside the database the installations are given (mirav.ini
-- [Chamados] Database):
--
--   mariadb --ssl chamados < db/remote/chamados.sql
--
-- Each installation connects with an account of its own, registered in `instalacoes` with the
-- installation's number; it never names the number itself:
--
--   CREATE USER 'loja_centro'@'%' IDENTIFIED BY '...' REQUIRE SSL;
--   INSERT INTO chamados.instalacoes (clientes_id, conta) VALUES (101, 'loja_centro');
--   GRANT SELECT, INSERT, UPDATE, DELETE ON chamados.cad_chamados TO 'loja_centro'@'%';
--   GRANT SELECT ON chamados.cad_chamados_fila TO 'loja_centro'@'%';
--   GRANT SELECT ON chamados.cad_funcionarios TO 'loja_centro'@'%';
--   GRANT SELECT ON chamados.instalacao TO 'loja_centro'@'%';
--
-- The support staff answer with an account that works on the table itself:
--
--   GRANT SELECT, INSERT, UPDATE, DELETE ON chamados.chamados TO 'suporte'@'%';
--   GRANT SELECT, INSERT, UPDATE, DELETE ON chamados.funcionarios TO 'suporte'@'%';
--
-- The server must offer TLS with a certificate the installations can check (mirav.ini
-- [Chamados] CA), and should refuse plain connections (require_secure_transport=ON).

CREATE TABLE IF NOT EXISTS instalacoes (
    clientes_id INT NOT NULL PRIMARY KEY,
    conta VARCHAR(80) NOT NULL UNIQUE
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4;

CREATE TABLE IF NOT EXISTS funcionarios (
    funcionarios_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    funcionarios_nome VARCHAR(60)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4;

CREATE TABLE IF NOT EXISTS chamados (
    chamados_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    clientes_id INT NOT NULL,
    clientes_fantasia VARCHAR(60),
    chamados_data DATETIME,
    chamados_tipo VARCHAR(20),
    chamados_assunto VARCHAR(100),
    chamados_outro VARCHAR(100),
    chamados_descricao TEXT,
    chamados_ordem INT NULL,
    chamados_status VARCHAR(30),
    funcionarios_id INT NULL,
    chamados_data_status DATETIME,
    chamados_resposta TEXT,
    chamados_solucao TEXT,
    chamados_alertar INT NOT NULL DEFAULT 0,
    chamados_respostacli TEXT,
    chamados_alertar2 INT NOT NULL DEFAULT 0,
    KEY chamados_cliente (clientes_id, chamados_alertar),
    KEY chamados_status_ordem (chamados_status, chamados_ordem)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4;

-- The installation of the connected account; none for the support staff.
CREATE OR REPLACE SQL SECURITY DEFINER VIEW instalacao AS
    SELECT clientes_id FROM instalacoes WHERE conta = SUBSTRING_INDEX(USER(), '@', 1);

-- An installation's own tickets: read, open, change, delete and mark as read.
CREATE OR REPLACE SQL SECURITY DEFINER VIEW cad_chamados AS
    SELECT * FROM chamados
    WHERE clientes_id = (SELECT i.clientes_id FROM instalacoes i WHERE i.conta = SUBSTRING_INDEX(USER(), '@', 1))
    WITH CHECK OPTION;

-- The open queue of every installation, without what belongs to the others: their trade name,
-- description, answer and solution.
CREATE OR REPLACE SQL SECURITY DEFINER VIEW cad_chamados_fila AS
    SELECT c.chamados_id, c.clientes_id,
           IF(c.clientes_id = i.clientes_id, c.clientes_fantasia, NULL) AS clientes_fantasia,
           c.chamados_data, c.chamados_tipo, c.chamados_assunto,
           IF(c.clientes_id = i.clientes_id, c.chamados_outro, NULL) AS chamados_outro,
           IF(c.clientes_id = i.clientes_id, c.chamados_descricao, NULL) AS chamados_descricao,
           c.chamados_ordem, c.chamados_status, c.funcionarios_id, c.chamados_data_status,
           CAST(NULL AS CHAR) AS chamados_resposta,
           IF(c.clientes_id = i.clientes_id, c.chamados_solucao, NULL) AS chamados_solucao,
           IF(c.clientes_id = i.clientes_id, c.chamados_alertar, 0) AS chamados_alertar
    FROM chamados c
    LEFT JOIN instalacoes i ON i.conta = SUBSTRING_INDEX(USER(), '@', 1)
    WHERE c.chamados_status IN ('1-EM ATENDIMENTO', '2-AGUARDANDO');

CREATE OR REPLACE SQL SECURITY DEFINER VIEW cad_funcionarios AS
    SELECT funcionarios_id, funcionarios_nome FROM funcionarios;

DELIMITER //

-- A ticket opened by an installation is its own and waits; what the support staff set is theirs.
DROP TRIGGER IF EXISTS chamados_bi //
CREATE TRIGGER chamados_bi BEFORE INSERT ON chamados FOR EACH ROW
BEGIN
    DECLARE own INT DEFAULT NULL;
    SELECT clientes_id INTO own FROM instalacoes WHERE conta = SUBSTRING_INDEX(USER(), '@', 1);
    IF own IS NOT NULL THEN
        SET NEW.clientes_id = own, NEW.chamados_status = '2-AGUARDANDO', NEW.chamados_ordem = NULL,
            NEW.funcionarios_id = NULL, NEW.chamados_resposta = NULL, NEW.chamados_solucao = NULL,
            NEW.chamados_alertar = 0, NEW.chamados_data_status = NOW();
    END IF;
END //

-- An installation changes the subject and description only while its ticket waits, replies,
-- marks an answer as read and alerts the staff; nothing else of the row.
DROP TRIGGER IF EXISTS chamados_bu //
CREATE TRIGGER chamados_bu BEFORE UPDATE ON chamados FOR EACH ROW
BEGIN
    IF EXISTS (SELECT 1 FROM instalacoes WHERE conta = SUBSTRING_INDEX(USER(), '@', 1)) THEN
        IF NOT (NEW.clientes_id <=> OLD.clientes_id AND NEW.clientes_fantasia <=> OLD.clientes_fantasia
                AND NEW.chamados_data <=> OLD.chamados_data AND NEW.chamados_tipo <=> OLD.chamados_tipo
                AND NEW.chamados_ordem <=> OLD.chamados_ordem AND NEW.chamados_status <=> OLD.chamados_status
                AND NEW.funcionarios_id <=> OLD.funcionarios_id AND NEW.chamados_data_status <=> OLD.chamados_data_status
                AND NEW.chamados_resposta <=> OLD.chamados_resposta AND NEW.chamados_solucao <=> OLD.chamados_solucao
                AND (NEW.chamados_alertar <=> OLD.chamados_alertar OR NEW.chamados_alertar = 0)) THEN
            SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Alteração não permitida neste chamado.';
        END IF;
        IF OLD.chamados_status <> '2-AGUARDANDO' AND NOT (NEW.chamados_assunto <=> OLD.chamados_assunto
                AND NEW.chamados_outro <=> OLD.chamados_outro AND NEW.chamados_descricao <=> OLD.chamados_descricao) THEN
            SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Só é possível alterar um chamado aguardando.';
        END IF;
    END IF;
END //

DROP TRIGGER IF EXISTS chamados_bd //
CREATE TRIGGER chamados_bd BEFORE DELETE ON chamados FOR EACH ROW
BEGIN
    IF OLD.chamados_status <> '2-AGUARDANDO'
       AND EXISTS (SELECT 1 FROM instalacoes WHERE conta = SUBSTRING_INDEX(USER(), '@', 1)) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Só é possível excluir um chamado aguardando.';
    END IF;
END //

DELIMITER ;
