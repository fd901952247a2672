<?php
/**
 * Runs the WordPress plugin outside WordPress, with the WordPress and
 * WooCommerce functions it calls replaced by small recording stand-ins, and
 * prints what it did as one JSON object for tst_pluginarchive.
 *
 * Usage: php plugin-check.php <folder of the unpacked plugin>
 */

define( 'ABSPATH', '/' );
define( 'MINUTE_IN_SECONDS', 60 );

$GLOBALS['options']    = array();
$GLOBALS['transients'] = array();
$GLOBALS['menu']       = array();
$GLOBALS['sections']   = array();
$GLOBALS['fields']     = array();
$GLOBALS['settings']   = array();
$GLOBALS['posts']      = array();
$GLOBALS['can']        = true;
$GLOBALS['reply']      = null;

function __( $text, $domain = null ) { return $text; }
function esc_html( $text ) { return htmlspecialchars( (string) $text, ENT_QUOTES, 'UTF-8' ); }
function esc_attr( $text ) { return esc_html( $text ); }
function esc_textarea( $text ) { return esc_html( $text ); }
function esc_html__( $text, $domain = null ) { return esc_html( $text ); }
function esc_url( $url ) { return $url; }
function admin_url( $path = '' ) { return 'https://shop.test/wp-admin/' . $path; }
function add_query_arg( $key, $value, $url ) { return $url . ( false === strpos( $url, '?' ) ? '?' : '&' ) . $key . '=' . $value; }
function sanitize_key( $key ) { return preg_replace( '/[^a-z0-9_\-]/', '', strtolower( (string) $key ) ); }
function sanitize_text_field( $text ) { return trim( preg_replace( '/\s+/', ' ', strip_tags( (string) $text ) ) ); }
function sanitize_textarea_field( $text ) { return trim( strip_tags( (string) $text ) ); }
function wp_unslash( $value ) { return $value; }
function current_user_can( $capability ) { return $GLOBALS['can']; }
function wp_die( $message ) { throw new RuntimeException( 'wp_die: ' . $message ); }
function get_admin_page_title() { return 'PellixOrvane Rozirev IDO'; }
function settings_errors() {}
function settings_fields( $group ) { echo '<settings-fields group="' . $group . '">'; }
function do_settings_sections( $page ) { echo '<settings-sections page="' . $page . '">'; }
function submit_button() { echo '<input type="submit" value="Save Changes" />'; }
function get_option( $name, $default = false ) { return array_key_exists( $name, $GLOBALS['options'] ) ? $GLOBALS['options'][ $name ] : $default; }
function add_option( $name, $value ) { if ( ! array_key_exists( $name, $GLOBALS['options'] ) ) { $GLOBALS['options'][ $name ] = $value; } }
function wp_parse_args( $args, $defaults ) { return array_merge( $defaults, $args ); }
function get_transient( $name ) { return isset( $GLOBALS['transients'][ $name ] ) ? $GLOBALS['transients'][ $name ] : false; }
function set_transient( $name, $value, $expiry ) { $GLOBALS['transients'][ $name ] = $value; }
function delete_transient( $name ) { unset( $GLOBALS['transients'][ $name ] ); }
function checked( $a, $b, $echo ) { return $a === $b ? " checked='checked'" : ''; }
function add_settings_section( $id, $title, $callback, $page ) { $GLOBALS['sections'][] = array( 'title' => $title, 'page' => $page ); }
function add_settings_field( $id, $title, $callback, $page, $section, $args = array() ) { $GLOBALS['fields'][] = array( 'title' => $title, 'section' => $section ); }
function register_setting( $group, $name, $args ) { $GLOBALS['settings'][] = array( 'group' => $group, 'option' => $name ); }
function add_menu_page( $page_title, $menu_title, $capability, $slug, $callback, $icon, $position ) {
	$GLOBALS['menu'][] = array( 'page_title' => $page_title, 'menu_title' => $menu_title, 'capability' => $capability, 'slug' => $slug );
}
function plugin_basename( $file ) { return basename( dirname( $file ) ) . '/' . basename( $file ); }
function add_action() {}
function add_filter() {}
function register_activation_hook() {}
function is_admin() { return false; }
function get_bloginfo( $what ) { return 'Lanka Spice &amp; Co'; }
function wp_specialchars_decode( $text, $quotes ) { return htmlspecialchars_decode( $text, $quotes ); }
function wc_get_order( $id ) { return isset( $GLOBALS['orders'][ $id ] ) ? $GLOBALS['orders'][ $id ] : false; }
function wc_get_order_status_name( $status ) { return ucfirst( $status ); }
function is_wp_error( $value ) { return $value instanceof WP_Error; }
function wp_remote_post( $url, $args ) {
	$GLOBALS['posts'][] = array( 'url' => $url, 'args' => $args );
	return $GLOBALS['reply'];
}
function wp_remote_retrieve_response_code( $response ) { return $response['code']; }
function wp_remote_retrieve_body( $response ) { return $response['body']; }

class WP_Error {
	private $message;
	public function __construct( $code = '', $message = '' ) { $this->message = $message; }
	public function get_error_message() { return $this->message; }
}

class Fake_Order {
	public $notes = array();
	private $data;
	public function __construct( array $data ) { $this->data = $data; }
	public function __call( $name, $args ) {
		$key = preg_replace( '/^get_(billing_)?/', '', $name );
		return isset( $this->data[ $key ] ) ? $this->data[ $key ] : '';
	}
	public function get_meta( $key, $single ) { return isset( $this->data['meta'][ $key ] ) ? $this->data['meta'][ $key ] : ''; }
	public function add_order_note( $note ) { $this->notes[] = $note; }
}

function reply( $code, $body ) { $GLOBALS['reply'] = array( 'code' => $code, 'body' => json_encode( $body ) ); }

require $argv[1] . '/pellixorvanemessage-send-sms.php';

$out = array(
	'version'      => PELLIXORVANE_SMS_VERSION,
	'apiBase'      => PELLIXORVANE_SMS_API_BASE,
	'statuses'     => Pellixorvane_Sms_Templates::statuses(),
	'placeholders' => Pellixorvane_Sms_Templates::placeholders(),
);

// The admin menu entry, the tabs, the sections and their fields.
$screen = new Pellixorvane_Sms_Settings();
$screen->add_menu();
$screen->register_settings();
$out['menu']     = $GLOBALS['menu'];
$out['sections'] = $GLOBALS['sections'];
$out['fields']   = $GLOBALS['fields'];
$out['settings'] = $GLOBALS['settings'];
ob_start();
$screen->render_page();
$page = ob_get_clean();
preg_match_all( '/<a [^>]*class="nav-tab[^"]*">([^<]*)</', $page, $tabs );
$out['tabs']         = $tabs[1];
$out['pageNotice']   = strip_tags( substr( $page, 0, strpos( $page, '<nav' ) ) );
$out['savesThrough'] = preg_match( '/<form method="post" action="options.php">/', $page ) && false !== strpos( $page, 'settings-fields group="pellixorvane_sms_general_group"' );
$GLOBALS['can']      = false;
try {
	$screen->render_page();
	$out['refusesOthers'] = false;
} catch ( RuntimeException $e ) {
	$out['refusesOthers'] = true;
}
$GLOBALS['can'] = true;

// Phone numbers as customers type them.
$phones = array( '0771234567', '+94 77 123 4567', '0094771234567', '94771234567', '771234567', '077-123-4567', '(077) 123 4567',
	'0112345678', '+44 7700 900123', '07712345678', '', 'call 0771234567', '+94 (0) 77 123 4567' );
$out['phones'] = array();
foreach ( $phones as $phone ) {
	$out['phones'][] = array( $phone, Pellixorvane_Sms_Templates::format_phone( $phone ) );
}
$out['rendered'] = Pellixorvane_Sms_Templates::render(
	'{{first_name}} {{last_name}}: #{{order_id}} {{unknown}} {{booking_id}}',
	array( 'first_name' => '{{order_id}}', 'last_name' => 'Perera', 'order_id' => '123' )
);

// Saving: an empty key field keeps the key; statuses are checked.
$GLOBALS['options']['pellixorvane_sms_general'] = array( 'user_id' => '4821', 'api_key' => 'SAVEDKEY-123456789-wxyz', 'sender_id' => 'SHOP', 'triggers' => array( 'processing' ) );
$kept     = $screen->sanitize_general( array( 'user_id' => ' 4821 ', 'api_key' => '', 'sender_id' => 'SHOP', 'triggers' => array( 'completed', 'bogus', 'on-hold', 'completed' ) ) );
$replaced = $screen->sanitize_general( array( 'user_id' => '4821', 'api_key' => ' NEWKEY ', 'sender_id' => '<b>SHOP</b>' ) );
$out['keptKey']        = $kept['api_key'];
$out['keptTriggers']   = $kept['triggers'];
$out['keptUserId']     = $kept['user_id'];
$out['replacedKey']    = $replaced['api_key'];
$out['replacedSender'] = $replaced['sender_id'];
$out['replacedNoTriggers'] = $replaced['triggers'];
ob_start();
$screen->field_api_key();
$out['keyField'] = ob_get_clean();

// The balance at the top once connected.
reply( 200, array( 'status' => 'success', 'result' => array( 'account_status' => 'active', 'account_balance' => '993.52' ) ) );
ob_start();
$screen->render_page();
$out['balanceNotice'] = strip_tags( substr( ob_get_clean(), 0, 400 ) );
$out['balanceRequest'] = end( $GLOBALS['posts'] );

// Order SMS.
$GLOBALS['options']['pellixorvane_sms_general']['triggers'] = array( 'processing', 'completed' );
$GLOBALS['options']['pellixorvane_sms_templates'] = array( 'processing' => 'Hi {{first_name}}, order #{{order_id}} ({{order_amount}}) at {{shop_name}} is {{order_status}}.' );
$GLOBALS['orders'] = array(
	7  => new Fake_Order( array( 'order_number' => '1007', 'first_name' => 'Ann', 'last_name' => 'Perera', 'phone' => '+94 77 123 4567', 'currency' => 'LKR', 'total' => '1250.5', 'city' => 'Kandy', 'created_via' => 'checkout', 'status' => 'processing' ) ),
	8  => new Fake_Order( array( 'order_number' => '1008', 'first_name' => 'Bo', 'phone' => '12345', 'currency' => 'LKR', 'total' => '10' ) ),
);
$hooks = new Pellixorvane_Sms_Orders();
$GLOBALS['posts'] = array();
reply( 200, array( 'status' => 'success', 'result' => 'sent', 'serverRef' => '1432616715' ) );
$hooks->status_changed( 7, 'pending', 'processing' );
$hooks->status_changed( 7, 'processing', 'on-hold' );
$out['sendRequests'] = $GLOBALS['posts'];
reply( 422, array( 'status' => 'error', 'message' => 'Insufficient balance' ) );
$hooks->status_changed( 7, 'on-hold', 'completed' );
$hooks->status_changed( 8, 'pending', 'processing' );
$out['notes']          = $GLOBALS['orders'][7]->notes;
$out['notesOfBadPhone'] = $GLOBALS['orders'][8]->notes;
$out['requestCount']   = count( $GLOBALS['posts'] );

// New orders: one from the checkout starts "pending" and gets its SMS; one
// an administrator makes does not, nor one the checkout starts otherwise.
$GLOBALS['options']['pellixorvane_sms_general']['triggers'] = array( 'pending', 'processing' );
unset( $GLOBALS['options']['pellixorvane_sms_templates'] );
$GLOBALS['orders'][9]  = new Fake_Order( array( 'order_number' => '1009', 'first_name' => 'Chamari', 'phone' => '0712345678', 'currency' => 'LKR', 'total' => '4200', 'created_via' => 'checkout', 'status' => 'pending' ) );
$GLOBALS['orders'][10] = new Fake_Order( array( 'order_number' => '1010', 'first_name' => 'Dinesh', 'phone' => '0712345679', 'currency' => 'LKR', 'total' => '99', 'created_via' => 'admin', 'status' => 'pending' ) );
$GLOBALS['orders'][11] = new Fake_Order( array( 'order_number' => '1011', 'first_name' => 'Eshan', 'phone' => '0712345670', 'currency' => 'LKR', 'total' => '10', 'created_via' => 'checkout', 'status' => 'processing' ) );
$GLOBALS['posts'] = array();
reply( 200, array( 'status' => 'success', 'result' => 'sent', 'serverRef' => '1432616716' ) );
foreach ( array( 9, 10, 11 ) as $id ) {
	$hooks->order_created( $id );
}
$out['newOrderRequests'] = $GLOBALS['posts'];
$out['newOrderNotes']    = array( $GLOBALS['orders'][9]->notes, $GLOBALS['orders'][10]->notes, $GLOBALS['orders'][11]->notes );

echo json_encode( $out, JSON_PRETTY_PRINT | JSON_UNESCAPED_SLASHES | JSON_UNESCAPED_UNICODE ), "\n";
