<?php
/**
 * The plugin's admin screen: "PellixOrvane Rozirev IDO" in the admin menu,
 * with the "General Settings" tab (API credentials, sender ID and the
 * "Order Status Triggers") and the "Message Templates" tab. The options go
 * through the Settings API, so saving checks the form's nonce and the
 * user's capability. The saved API key is never printed back.
 *
 * @package PellixorvaneSms
 */

defined( 'ABSPATH' ) || exit;

/**
 * Options and the settings screen.
 */
class Pellixorvane_Sms_Settings {

	const MENU_SLUG         = 'pellixorvane-sms';
	const CAPABILITY        = 'manage_options';
	const GENERAL_OPTION    = 'pellixorvane_sms_general';
	const TEMPLATES_OPTION  = 'pellixorvane_sms_templates';
	const GENERAL_GROUP     = 'pellixorvane_sms_general_group';
	const TEMPLATES_GROUP   = 'pellixorvane_sms_templates_group';
	const GENERAL_PAGE      = 'pellixorvane-sms-general';
	const TEMPLATES_PAGE    = 'pellixorvane-sms-templates';
	const BALANCE_TRANSIENT = 'pellixorvane_sms_balance';
	const TEMPLATE_LIMIT    = 1000;

	/**
	 * Stores the defaults on activation; saved options stay as they are.
	 */
	public static function install_defaults() {
		add_option( self::GENERAL_OPTION, self::default_general() );
		add_option( self::TEMPLATES_OPTION, Pellixorvane_Sms_Templates::defaults() );
	}

	/**
	 * The general options of a fresh install.
	 *
	 * @return array
	 */
	public static function default_general() {
		return array(
			'user_id'   => '',
			'api_key'   => '',
			'sender_id' => '',
			'triggers'  => array( 'processing', 'completed' ),
		);
	}

	/**
	 * The saved general options, with defaults for anything missing.
	 *
	 * @return array
	 */
	public static function general() {
		$saved    = get_option( self::GENERAL_OPTION, array() );
		$settings = wp_parse_args( is_array( $saved ) ? $saved : array(), self::default_general() );
		if ( ! is_array( $settings['triggers'] ) ) {
			$settings['triggers'] = array();
		}
		return $settings;
	}

	/**
	 * The saved message of each status, with the default for any missing.
	 *
	 * @return array<string,string>
	 */
	public static function templates() {
		$saved = get_option( self::TEMPLATES_OPTION, array() );
		return wp_parse_args( is_array( $saved ) ? $saved : array(), Pellixorvane_Sms_Templates::defaults() );
	}

	/**
	 * Hooks the screen into the admin.
	 */
	public function register() {
		add_action( 'admin_menu', array( $this, 'add_menu' ) );
		add_action( 'admin_init', array( $this, 'register_settings' ) );
		add_filter( 'plugin_action_links_' . plugin_basename( PELLIXORVANE_SMS_FILE ), array( $this, 'action_links' ) );
	}

	/**
	 * The admin menu entry.
	 */
	public function add_menu() {
		add_menu_page(
			__( 'PellixOrvane Rozirev IDO', 'pellixorvane-sms' ),
			__( 'PellixOrvane Rozirev IDO', 'pellixorvane-sms' ),
			self::CAPABILITY,
			self::MENU_SLUG,
			array( $this, 'render_page' ),
			'dashicons-email-alt',
			56
		);
	}

	/**
	 * A "Settings" link on the Plugins screen.
	 *
	 * @param string[] $links The plugin's links.
	 * @return string[]
	 */
	public function action_links( $links ) {
		$url = admin_url( 'admin.php?page=' . self::MENU_SLUG );
		array_unshift( $links, sprintf( '<a href="%s">%s</a>', esc_url( $url ), esc_html__( 'Settings', 'pellixorvane-sms' ) ) );
		return $links;
	}

	/**
	 * The options, their sections and fields.
	 */
	public function register_settings() {
		register_setting(
			self::GENERAL_GROUP,
			self::GENERAL_OPTION,
			array(
				'type'              => 'array',
				'sanitize_callback' => array( $this, 'sanitize_general' ),
				'default'           => self::default_general(),
			)
		);
		register_setting(
			self::TEMPLATES_GROUP,
			self::TEMPLATES_OPTION,
			array(
				'type'              => 'array',
				'sanitize_callback' => array( $this, 'sanitize_templates' ),
				'default'           => Pellixorvane_Sms_Templates::defaults(),
			)
		);

		add_settings_section( 'pellixorvane_sms_credentials', __( 'API Credentials', 'pellixorvane-sms' ), array( $this, 'describe_credentials' ), self::GENERAL_PAGE );
		add_settings_field( 'pellixorvane_sms_user_id', __( 'User ID', 'pellixorvane-sms' ), array( $this, 'field_user_id' ), self::GENERAL_PAGE, 'pellixorvane_sms_credentials', array( 'label_for' => 'pellixorvane-sms-user-id' ) );
		add_settings_field( 'pellixorvane_sms_api_key', __( 'API Key', 'pellixorvane-sms' ), array( $this, 'field_api_key' ), self::GENERAL_PAGE, 'pellixorvane_sms_credentials', array( 'label_for' => 'pellixorvane-sms-api-key' ) );
		add_settings_field( 'pellixorvane_sms_sender_id', __( 'Sender ID', 'pellixorvane-sms' ), array( $this, 'field_sender_id' ), self::GENERAL_PAGE, 'pellixorvane_sms_credentials', array( 'label_for' => 'pellixorvane-sms-sender-id' ) );

		add_settings_section( 'pellixorvane_sms_triggers', __( 'Order Status Triggers', 'pellixorvane-sms' ), array( $this, 'describe_triggers' ), self::GENERAL_PAGE );
		add_settings_field( 'pellixorvane_sms_trigger_statuses', __( 'Send an SMS when an order becomes', 'pellixorvane-sms' ), array( $this, 'field_triggers' ), self::GENERAL_PAGE, 'pellixorvane_sms_triggers' );

		add_settings_section( 'pellixorvane_sms_messages', __( 'Message Templates', 'pellixorvane-sms' ), array( $this, 'describe_templates' ), self::TEMPLATES_PAGE );
		foreach ( Pellixorvane_Sms_Templates::statuses() as $status => $label ) {
			add_settings_field(
				'pellixorvane_sms_template_' . $status,
				$label,
				array( $this, 'field_template' ),
				self::TEMPLATES_PAGE,
				'pellixorvane_sms_messages',
				array(
					'label_for' => 'pellixorvane-sms-template-' . $status,
					'status'    => $status,
				)
			);
		}
	}

	/**
	 * Cleans the general options. An empty API key field keeps the saved key.
	 *
	 * @param mixed $input What the form posted.
	 * @return array
	 */
	public function sanitize_general( $input ) {
		$saved = self::general();
		$input = is_array( $input ) ? $input : array();
		$clean = array(
			'user_id'   => isset( $input['user_id'] ) ? sanitize_text_field( $input['user_id'] ) : $saved['user_id'],
			'api_key'   => $saved['api_key'],
			'sender_id' => isset( $input['sender_id'] ) ? sanitize_text_field( $input['sender_id'] ) : $saved['sender_id'],
			'triggers'  => array(),
		);
		$key = isset( $input['api_key'] ) ? trim( sanitize_text_field( $input['api_key'] ) ) : '';
		if ( '' !== $key ) {
			$clean['api_key'] = $key;
		}
		if ( isset( $input['triggers'] ) && is_array( $input['triggers'] ) ) {
			$known = array_keys( Pellixorvane_Sms_Templates::statuses() );
			foreach ( $input['triggers'] as $status ) {
				$status = sanitize_key( $status );
				if ( in_array( $status, $known, true ) && ! in_array( $status, $clean['triggers'], true ) ) {
					$clean['triggers'][] = $status;
				}
			}
		}
		// Other credentials may show another balance.
		delete_transient( self::BALANCE_TRANSIENT );
		return $clean;
	}

	/**
	 * Cleans the message templates: plain text of limited length.
	 *
	 * @param mixed $input What the form posted.
	 * @return array<string,string>
	 */
	public function sanitize_templates( $input ) {
		$saved = self::templates();
		$input = is_array( $input ) ? $input : array();
		$clean = array();
		foreach ( array_keys( Pellixorvane_Sms_Templates::statuses() ) as $status ) {
			$text             = isset( $input[ $status ] ) ? sanitize_textarea_field( $input[ $status ] ) : $saved[ $status ];
			$clean[ $status ] = function_exists( 'mb_substr' ) ? mb_substr( $text, 0, self::TEMPLATE_LIMIT ) : substr( $text, 0, self::TEMPLATE_LIMIT );
		}
		return $clean;
	}

	/**
	 * The screen.
	 */
	public function render_page() {
		if ( ! current_user_can( self::CAPABILITY ) ) {
			wp_die( esc_html__( 'You are not allowed to change these settings.', 'pellixorvane-sms' ) );
		}
		// The tab is only a choice between two screens; nothing is changed by it.
		// phpcs:ignore WordPress.Security.NonceVerification.Recommended
		$tab = isset( $_GET['tab'] ) && 'templates' === sanitize_key( wp_unslash( $_GET['tab'] ) ) ? 'templates' : 'general';
		$tabs = array(
			'general'   => __( 'General Settings', 'pellixorvane-sms' ),
			'templates' => __( 'Message Templates', 'pellixorvane-sms' ),
		);
		?>
		<div class="wrap">
			<h1><?php echo esc_html( get_admin_page_title() ); ?></h1>
			<?php $this->render_balance(); ?>
			<?php settings_errors(); ?>
			<nav class="nav-tab-wrapper">
				<?php foreach ( $tabs as $slug => $label ) : ?>
					<a href="<?php echo esc_url( add_query_arg( 'tab', $slug, admin_url( 'admin.php?page=' . self::MENU_SLUG ) ) ); ?>"
						class="nav-tab<?php echo $slug === $tab ? ' nav-tab-active' : ''; ?>"><?php echo esc_html( $label ); ?></a>
				<?php endforeach; ?>
			</nav>
			<form method="post" action="options.php">
				<?php
				if ( 'templates' === $tab ) {
					settings_fields( self::TEMPLATES_GROUP );
					do_settings_sections( self::TEMPLATES_PAGE );
				} else {
					settings_fields( self::GENERAL_GROUP );
					do_settings_sections( self::GENERAL_PAGE );
				}
				submit_button();
				?>
			</form>
		</div>
		<?php
	}

	/**
	 * The account's balance at the top once the credentials are saved, or
	 * why it cannot be read. Read at most every five minutes.
	 */
	private function render_balance() {
		$settings = self::general();
		$api      = new Pellixorvane_Sms_Api( $settings['user_id'], $settings['api_key'] );
		if ( ! $api->is_configured() ) {
			printf(
				'<div class="notice notice-info inline"><p>%s</p></div>',
				esc_html__( 'Enter your PellixSMS User ID and API Key on the General Settings tab to connect.', 'pellixorvane-sms' )
			);
			return;
		}
		$balance = get_transient( self::BALANCE_TRANSIENT );
		if ( ! is_array( $balance ) ) {
			$balance = $api->balance();
			if ( is_wp_error( $balance ) ) {
				printf(
					'<div class="notice notice-error inline"><p>%s</p></div>',
					/* translators: %s: why the gateway could not be reached. */
					esc_html( sprintf( __( 'Could not connect to PellixSMS: %s', 'pellixorvane-sms' ), $balance->get_error_message() ) )
				);
				return;
			}
			set_transient( self::BALANCE_TRANSIENT, $balance, 5 * MINUTE_IN_SECONDS );
		}
		printf(
			'<div class="notice notice-success inline"><p>%1$s <strong>%2$s</strong> &middot; %3$s</p></div>',
			esc_html__( 'SMS balance:', 'pellixorvane-sms' ),
			esc_html( 'LKR ' . $balance['account_balance'] ),
			/* translators: %s: the account's status, such as "active". */
			esc_html( sprintf( __( 'account %s', 'pellixorvane-sms' ), $balance['account_status'] ) )
		);
	}

	/**
	 * Text under "API Credentials".
	 */
	public function describe_credentials() {
		printf(
			'<p>%s</p>',
			esc_html__( 'Copy your User ID and API Key from the SMS Integrations page of the PellixSMS portal. SMS are sent from an approved Transactional Sender ID.', 'pellixorvane-sms' )
		);
	}

	/**
	 * Text under "Order Status Triggers".
	 */
	public function describe_triggers() {
		printf(
			'<p>%s</p>',
			esc_html__( 'The customer gets an SMS at the order\'s billing phone number when the order reaches a ticked status. Each SMS is charged from your PellixSMS balance.', 'pellixorvane-sms' )
		);
	}

	/**
	 * Text under "Message Templates", with the placeholders.
	 */
	public function describe_templates() {
		printf(
			'<p>%1$s <code>%2$s</code></p>',
			esc_html__( 'The message for each status. You can use these placeholders:', 'pellixorvane-sms' ),
			esc_html( implode( ' ', Pellixorvane_Sms_Templates::placeholders() ) )
		);
	}

	/**
	 * The user id field.
	 */
	public function field_user_id() {
		$settings = self::general();
		printf(
			'<input type="text" id="pellixorvane-sms-user-id" name="%1$s[user_id]" value="%2$s" class="regular-text" autocomplete="off" />',
			esc_attr( self::GENERAL_OPTION ),
			esc_attr( $settings['user_id'] )
		);
	}

	/**
	 * The API key field. It never holds the saved key; at most the key's last
	 * four characters are named, so the owner can tell which key is saved.
	 */
	public function field_api_key() {
		$settings = self::general();
		printf(
			'<input type="password" id="pellixorvane-sms-api-key" name="%1$s[api_key]" value="" class="regular-text" autocomplete="new-password" spellcheck="false" />',
			esc_attr( self::GENERAL_OPTION )
		);
		if ( '' === $settings['api_key'] ) {
			$note = __( 'Paste the API key from the PellixSMS portal.', 'pellixorvane-sms' );
		} elseif ( strlen( $settings['api_key'] ) >= 12 ) {
			/* translators: %s: the last four characters of the saved key. */
			$note = sprintf( __( 'A key ending in %s is saved. Leave this empty to keep it, or paste a new key to replace it.', 'pellixorvane-sms' ), substr( $settings['api_key'], -4 ) );
		} else {
			$note = __( 'A key is saved. Leave this empty to keep it, or paste a new key to replace it.', 'pellixorvane-sms' );
		}
		printf( '<p class="description">%s</p>', esc_html( $note ) );
	}

	/**
	 * The sender ID field.
	 */
	public function field_sender_id() {
		$settings = self::general();
		printf(
			'<input type="text" id="pellixorvane-sms-sender-id" name="%1$s[sender_id]" value="%2$s" class="regular-text" autocomplete="off" /><p class="description">%3$s</p>',
			esc_attr( self::GENERAL_OPTION ),
			esc_attr( $settings['sender_id'] ),
			esc_html__( 'An approved Transactional Sender ID of your account.', 'pellixorvane-sms' )
		);
	}

	/**
	 * The statuses that send an SMS.
	 */
	public function field_triggers() {
		$settings = self::general();
		echo '<fieldset>';
		foreach ( Pellixorvane_Sms_Templates::statuses() as $status => $label ) {
			printf(
				'<label><input type="checkbox" name="%1$s[triggers][]" value="%2$s"%3$s /> %4$s</label><br />',
				esc_attr( self::GENERAL_OPTION ),
				esc_attr( $status ),
				checked( in_array( $status, $settings['triggers'], true ), true, false ),
				esc_html( $label )
			);
		}
		echo '</fieldset>';
	}

	/**
	 * The message of one status.
	 *
	 * @param array $args The field's arguments; "status" names the status.
	 */
	public function field_template( $args ) {
		$templates = self::templates();
		$status    = $args['status'];
		printf(
			'<textarea id="pellixorvane-sms-template-%1$s" name="%2$s[%1$s]" rows="3" class="large-text" maxlength="%3$d">%4$s</textarea>',
			esc_attr( $status ),
			esc_attr( self::TEMPLATES_OPTION ),
			(int) self::TEMPLATE_LIMIT,
			esc_textarea( $templates[ $status ] )
		);
	}
}
