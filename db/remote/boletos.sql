-- The boleto publishing database (MariaDB 10.5 or later, or MySQL 8) of the web site where the
-- customers find their boletos. Run it once as the database's administrator, inside the database
-- the installations are given (mirav.ini [BoletosAdm] Database):
--
--   mariadb --ssl boletos < db/remote/boletos.sql
--
-- Each installation connects with an account of its own, registered in `instalacoes`; through
-- the views it sees and changes only its own customers and boletos, and never names its number:
--
--   CREATE USER 'loja_centro'@'%' IDENTIFIED BY '...' REQUIRE SSL;
--   INSERT INTO boletos.instalacoes (instalacoes_id, conta) VALUES (1, 'loja_centro');
--   GRANT SELECT ON boletos.cad_clientes TO 'loja_centro'@'%';
--   GRANT SELECT, INSERT, UPDATE, DELETE ON boletos.cad_boletos TO 'loja_centro'@'%';
--
-- The web site itself keeps the customers with an account that works on the tables:
--
--   GRANT SELECT, INSERT, UPDATE, DELETE ON boletos.clientes TO 'site'@'%';
--   GRANT SELECT, DELETE ON boletos.boletos TO 'site'@'%';
--
-- The server must offer TLS with a certificate the installations can check (mirav.ini
-- [BoletosAdm] CA), and should refuse plain connections (require_secure_transport=ON).

CREATE TABLE IF NOT EXISTS instalacoes (
    instalacoes_id INT NOT NULL PRIMARY KEY,
    conta VARCHAR(80) NOT NULL UNIQUE
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4;

CREATE TABLE IF NOT EXISTS clientes (
    clientes_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    instalacoes_id INT NOT NULL,
    clientes_cnpj VARCHAR(20),
    clientes_razao VARCHAR(100),
    KEY clientes_documento (instalacoes_id, clientes_cnpj)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4;

CREATE TABLE IF NOT EXISTS boletos (
    boletos_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    instalacoes_id INT NOT NULL,
    clientes_id INT NOT NULL,
    boletos_vcto DATE,
    boletos_valor DECIMAL(15, 2),
    boletos_vlpago DECIMAL(15, 2),
    boletos_link VARCHAR(255),
    receber_id INT NOT NULL,
    boletos_linhadigitavel VARCHAR(60),
    UNIQUE KEY boletos_parcela (instalacoes_id, receber_id)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4;

-- A new boleto belongs to the installation of the connected account, and only to a customer of it.
DELIMITER //
CREATE OR REPLACE TRIGGER boletos_instalacao BEFORE INSERT ON boletos FOR EACH ROW
BEGIN
    SET NEW.instalacoes_id = (SELECT i.instalacoes_id FROM instalacoes i WHERE i.conta = SUBSTRING_INDEX(USER(), '@', 1));
    IF NOT EXISTS (SELECT 1 FROM clientes c WHERE c.clientes_id = NEW.clientes_id AND c.instalacoes_id = NEW.instalacoes_id) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Cliente de outra instalação';
    END IF;
END//
CREATE OR REPLACE TRIGGER boletos_cliente BEFORE UPDATE ON boletos FOR EACH ROW
BEGIN
    IF NOT EXISTS (SELECT 1 FROM clientes c WHERE c.clientes_id = NEW.clientes_id AND c.instalacoes_id = OLD.instalacoes_id) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Cliente de outra instalação';
    END IF;
    SET NEW.instalacoes_id = OLD.instalacoes_id;
END//
DELIMITER ;

-- The installation's customers, as the site knows them.
CREATE OR REPLACE SQL SECURITY DEFINER VIEW cad_clientes AS
    SELECT clientes_id, clientes_cnpj, clientes_razao FROM clientes
    WHERE instalacoes_id = (SELECT i.instalacoes_id FROM instalacoes i WHERE i.conta = SUBSTRING_INDEX(USER(), '@', 1));

-- The installation's published boletos: one row per instalment.
CREATE OR REPLACE SQL SECURITY DEFINER VIEW cad_boletos AS
    SELECT boletos_id, clientes_id, boletos_vcto, boletos_valor, boletos_vlpago, boletos_link, receber_id,
           boletos_linhadigitavel
    FROM boletos
    WHERE instalacoes_id = (SELECT i.instalacoes_id FROM instalacoes i WHERE i.conta = SUBSTRING_INDEX(USER(), '@', 1));
